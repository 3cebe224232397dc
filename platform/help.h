#pragma once
// The help system: the help file's topic finder and its context numbers.

#include <functional>
#include <string>

namespace zarnek::platform {

// The help file, a bare file name looked up in the working folder.
void SetHelpFile(std::string name);
const std::string& HelpFile();

void ShowHelpFinder();
void ShowHelpContext(int context);

// Opens an installed help file at a context (0 for the finder); set by the Qt layer.
using HelpViewer = std::function<void(const std::string& path, int context)>;
void SetHelpViewer(HelpViewer viewer);

// The text of the message shown when the help file is not installed.
std::string MissingHelpText(const std::string& name);

} // namespace zarnek::platform
