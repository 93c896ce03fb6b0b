// stub
#include "art.h"
namespace art {
void PaintPanels(Output&) {}
}
