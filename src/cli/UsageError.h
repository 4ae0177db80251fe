#pragma once
// A mistake in the arguments of fc2gpx-cli: raised where it is found, while
// reading the arguments or before a command opens its output, and written
// once, by CliApp, which ends with kExitUsage.

#include <stdexcept>
#include <string>

namespace fc2gpx {

class UsageError : public std::runtime_error {
public:
    enum class Form {
        Program,         // the program's name, then the message
        ProgramWithHint, // the same, followed by the pointer to --help
        Parser,          // the argument parser's message without the program's name, then the pointer to --help
    };

    explicit UsageError(const std::string& message, Form form = Form::Program)
        : std::runtime_error(message), m_form(form)
    {
    }

    Form form() const noexcept { return m_form; }

private:
    Form m_form;
};

} // namespace fc2gpx
