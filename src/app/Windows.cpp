#include "app/Windows.h"

namespace app {

void registerAllWindows() {}

} // namespace app
