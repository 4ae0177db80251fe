/*
 * Runs the checks made before an existing output is replaced, each giving a translated reason to
 * refuse or the empty text. inputAtOutput compares the output's device and inode with every
 * dataset file of every input, while otherDocumentAtOutput opens an existing regular file and
 * looks at its first bytes. statOutput lets the first check compare what standard output leads to
 * when the path is kStandardOutputPath.
 */
#include "OutputChecks.h"

#include <cerrno>
#include <cstring>
#include <string_view>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include "OutputFile.h"
#include "locale/Translation.h"

namespace fc2gpx {

namespace {

bool statOutput(const std::string& outputPath, struct stat& st) noexcept
{
    // For kStandardOutputPath, the descriptor is examined, so a redirection to an input file is
    // caught.
    if (outputPath == kStandardOutputPath)
        return ::fstat(STDOUT_FILENO, &st) == 0;
    return ::stat(outputPath.c_str(), &st) == 0;
}

std::string unreadable(int err)
{
    return fillIn(translate("OutputChecks", "it cannot be read to make sure it is a GPX file: %1"),
                  {std::strerror(err)});
}

} // namespace

std::string inputAtOutput(const std::string& outputPath, const ConversionInputs& inputs)
{
    struct stat out {};
    // A missing output, a stream or a folder cannot be an input file, so nothing is refused.
    if (!statOutput(outputPath, out) || !S_ISREG(out.st_mode))
        return {};
    for (const auto& input : inputs) {
        for (const auto& file : input.featureClass->datasetFiles()) {
            struct stat in {};
            // An input file that cannot be examined is skipped rather than refused.
            if (::stat(file.c_str(), &in) != 0 || in.st_dev != out.st_dev || in.st_ino != out.st_ino)
                continue;
            const std::string name = input.featureClass->ItemFullName();
            // When the path differs from the input's file, as through a link, the message names
            // both.
            return file == outputPath
                       ? fillIn(translate("OutputChecks", "it is a file of the input %1"), {name})
                       : fillIn(translate("OutputChecks", "it is %1, a file of the input %2"), {file, name});
        }
    }
    return {};
}

std::string otherDocumentAtOutput(const std::string& outputPath)
{
    // Nothing there, a stream, or a path the output itself will report on.
    struct stat st {};
    if (outputPath == kStandardOutputPath || ::stat(outputPath.c_str(), &st) != 0 || !S_ISREG(st.st_mode))
        return {};
    // O_NONBLOCK keeps the open from waiting should the path have become a FIFO since stat.
    const int fd = ::open(outputPath.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK | O_NOCTTY);
    if (fd < 0)
        return unreadable(errno);
    if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) { // replaced in the meantime
        ::close(fd);
        return {};
    }
    // Enough to see past a byte order mark and some blank lines.
    char head[4096];
    std::size_t size = 0;
    int error = 0;
    // Short reads continue and EINTR retries, until the buffer is full or the file ends.
    while (size < sizeof head) {
        const ssize_t n = ::read(fd, head + size, sizeof head - size);
        if (n < 0 && errno == EINTR)
            continue;
        if (n < 0)
            error = errno;
        if (n <= 0)
            break;
        size += static_cast<std::size_t>(n);
    }
    ::close(fd);
    if (error)
        return unreadable(error);
    if (size == 0)
        return {};
    std::string_view text(head, size);
    if (text.substr(0, 3) == "\xEF\xBB\xBF")
        text.remove_prefix(3);
    // A file of only white space leaves start at npos and is refused.
    const auto start = text.find_first_not_of(" \t\r\n");
    if (start != std::string_view::npos) {
        text.remove_prefix(start);
        if (text.substr(0, 5) == "<?xml" || text.substr(0, 4) == "<gpx")
            return {};
    }
    return translate("OutputChecks", "it exists and is not a GPX file");
}

} // namespace fc2gpx
