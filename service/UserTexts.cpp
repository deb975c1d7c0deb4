#include "UserTexts.h"

namespace UserTexts {

QString messageFor(const std::exception &error)
{
    return QString::fromUtf8(error.what());
}

}
