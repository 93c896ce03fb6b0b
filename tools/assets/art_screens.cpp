// stub
#include "art.h"
namespace art {
void PaintScreens(Output&) {}
}
