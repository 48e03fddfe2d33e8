// Paths as the user gave them, joined with a file name for opening and for
// messages: one kind of separator and none doubled, so that an error line
// shows "dir/days.csv" (or "C:\m\days.csv"), never "dir//days.csv" or
// "C:/m\days.csv".
#pragma once

#include <string>

// `path` with every separator written the one way of the platform ('\' on
// Windows, where '/' is a separator too; '/' elsewhere), runs of separators
// made one (a leading "\\" of a Windows network path stays) and trailing
// separators dropped unless the path is a root.
std::string NormalisePath(const std::string& path);

// `name` inside directory `dir`, through NormalisePath; `name` alone when
// `dir` is empty.
std::string JoinPath(const std::string& dir, const std::string& name);
