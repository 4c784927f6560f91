/*
 * Gives tests their files: scratch folders, whole-file reading, the corpus, and a run of the
 * command with its output caught. runCommand builds on the rest, sending both output streams to a
 * scratch folder and reading them back before the folder goes.
 */
#include "support/Files.h"

#include "support/Command.h"
#include "support/Corpus.h"

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <sys/wait.h>

namespace fs = std::filesystem;

ScratchFolder::ScratchFolder() : folder_(fs::temp_directory_path() / "vexa-test-XXXXXX")
{
    // mkdtemp overwrites the X's in place, so folder_ then holds the real name.
    if (!mkdtemp(folder_.data()))
        throw std::runtime_error("cannot create " + folder_);
}

ScratchFolder::~ScratchFolder()
{
    // With an error code remove_all reports failure without throwing, which a destructor must not
    // do.
    std::error_code ignored;
    fs::remove_all(folder_, ignored);
}

std::string ScratchFolder::path(std::string_view name) const
{
    return fs::path(folder_) / name;
}

std::string ScratchFolder::write(std::string_view name, std::string_view content) const
{
    const fs::path file = path(name);
    fs::create_directories(file.parent_path());
    // The temporary stream closes at the end of this statement, so the content is written out
    // before the path is returned.
    std::ofstream(file, std::ios::binary) << content;
    return file;
}

std::string contentOf(const std::string& path)
{
    std::ostringstream content;
    content << std::ifstream(path, std::ios::binary).rdbuf();
    return content.str();
}

bool fileExists(const std::string& path)
{
    return fs::exists(path);
}

std::string corpusPath(const std::string& name)
{
    const char* folder = std::getenv("VEXA_IGES_CORPUS");
    // A variable that is set but empty counts as unset.
    return fs::absolute(folder && *folder ? folder : "../shared/corpus") / name;
}

bool haveCorpus()
{
    return fileExists(corpusPath("expected.tsv"));
}

std::vector<std::string> corpusFiles()
{
    std::vector<std::string> names;
    if (!haveCorpus())
        return names;
    for (const auto& entry : fs::recursive_directory_iterator(corpusPath(""))) {
        if (entry.path().extension() == ".igs" || entry.path().extension() == ".iges")
            names.push_back(entry.path().lexically_relative(corpusPath("")));
    }
    std::sort(names.begin(), names.end());
    return names;
}

namespace {

std::string quotedForShell(std::string_view word)
{
    std::string quoted = "'";
    // A quote cannot be escaped within single quotes, so it closes them, adds an escaped quote and
    // opens them again: it's becomes 'it'\''s'.
    for (const char c : word)
        quoted += c == '\'' ? std::string("'\\''") : std::string(1, c);
    return quoted + '\'';
}

} // namespace

CommandResult runCommand(const std::vector<std::string>& arguments)
{
    const ScratchFolder folder;
    // The command is expected beside the running test program. With exec it replaces the shell, so
    // a signal that kills it shows in the status and gives -1, rather than an ordinary exit code
    // from the shell.
    std::string line =
        "exec " + quotedForShell(fs::read_symlink("/proc/self/exe").replace_filename("vexa-iges").string());
    for (const std::string& argument : arguments)
        line += ' ' + quotedForShell(argument);
    line += " >" + quotedForShell(folder.path("out")) + " 2>" + quotedForShell(folder.path("err"));
    const int status = std::system(line.c_str());
    return {WIFEXITED(status) ? WEXITSTATUS(status) : -1, contentOf(folder.path("out")),
            contentOf(folder.path("err"))};
}
