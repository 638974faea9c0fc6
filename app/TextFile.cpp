#include "app/TextFile.h"

#include "platform/Streams.h"

namespace app {

void WriteTextFile(const std::string& fileName, std::string_view bytes) { pw::SaveBytesToFile(fileName, bytes); }

}  // namespace app
