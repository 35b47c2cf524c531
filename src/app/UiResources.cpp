#include "app/UiResources.h"

#include <QtGlobal>

// The resources live in a static library, whose registration the linker would drop unless
// something calls it.
static void RegisterResources()
{
    Q_INIT_RESOURCE(kelvo);
}

void LoadUiResources()
{
    static const bool registered = (RegisterResources(), true);
    Q_UNUSED(registered);
}
