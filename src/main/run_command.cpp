#include "main/run_command.hpp"

#include "api/client/api_client.hpp"
#include "api/client/error_display.hpp"
#include "commands/shared/command_context.hpp"
#include "config/config_file.hpp"
#include "config/connection_settings.hpp"
#include "main/command_table.hpp"
#include "main/full_screen.hpp"
#include "output/error_envelope.hpp"
#include "output/fields.hpp"
#include "output/streams.hpp"

#include <sstream>

namespace quarn {
namespace {

// Usage errors end with 2 whatever the kind word says.
constexpr int usage_exit_code = 2;

CommandOutcome fail(ErrorKind kind, std::string message) {
    return std::unexpected(CommandError{kind, std::move(message)});
}

// The profile named by --profile / QUARN_PROFILE (the file's root keys when none) under the
// command line's values. The profile warning and the guidance go to standard error.
std::expected<config::ConnectionSettings, ExitRequest> resolve_settings(const cli::GlobalOptions& cli) {
    std::ostringstream messages;
    const config::ProfileSettings profile = config::load_profile(cli.profile, messages);
    const config::CommandLineSettings command_line{cli.host,     cli.api_key, cli.username,
                                                   cli.password, cli.profile, cli.accept_invalid_certs};
    auto settings = config::resolve_connection_settings(command_line, profile, messages);
    if (!messages.str().empty()) (void)write_stderr(messages.str());
    return settings;
}

}  // namespace

int report_parse_error(const cli::ParseError& error) {
    using K = cli::ParseErrorKind;
    switch (error.kind) {
        case K::HelpRequest:
        case K::VersionRequest:
            if (auto written = write_stdout(error.text); !written) {
                return finish(fail(ErrorKind::GeneralError, written.error().message));
            }
            return 0;
        case K::BareGroupHelp:
            (void)write_stderr(error.text);
            return usage_exit_code;
        case K::MissingRequired:
        case K::MissingSubcommand:
            (void)write_stderr(error.text);
            print_error_envelope(ErrorKind::ConfigError, error.text);
            return usage_exit_code;
        case K::Other:
            break;
    }
    (void)write_stderr(error.text);
    print_error_envelope(ErrorKind::GeneralError, error.text);
    return usage_exit_code;
}

int finish(const CommandOutcome& outcome) {
    if (outcome) return 0;
    if (const auto* request = std::get_if<ExitRequest>(&outcome.error())) return request->code;
    const auto& error = std::get<CommandError>(outcome.error());
    // Written the same way in every output mode; quiet does not suppress it.
    print_error_envelope(error.kind, error.message);
    return exit_code(error.kind);
}

int run_command(std::span<const std::string> argv, Runtime& runtime) {
    // 1. Parse.
    const cli::Table table = command_table();
    auto parsed = cli::parse_command_line(table, argv);
    if (!parsed) return report_parse_error(parsed.error());
    const cli::GlobalOptions& global = parsed->globals;
    const cli::CommandRow& row = *parsed->row;

    // 2. Output context: --json forces JSON, else the output option (unknown words act as auto).
    CommandContext context{.global = global,
                           .output = make_output_context(global.quiet, global.json, global.output),
                           .table = table,
                           .runtime = runtime,
                           .live_port_view = &live_port_view};

    // 3. The commands that need neither configuration nor credentials run now.
    if (row.needs == cli::Needs::Nothing) return finish(row.run(row, parsed->values, context));

    // 4. Fields check, before any configuration is read: an unknown name ends with 2.
    auto fields = exit_config_error(validate_fields(cli::selectable_fields(row), parsed->fields_text()));
    if (!fields) return finish(std::unexpected(fields.error()));
    context.fields = std::move(*fields);

    // 5. Profile and connection settings: the command line (option, else its QUARN_ variable)
    //    wins over the profile; a missing host or API key ends with guidance and exit 2.
    auto settings = resolve_settings(global);
    if (!settings) return finish(std::unexpected(settings.error()));

    // 6. API client. A failure is set-up guidance, not a command failure: no JSON error object.
    //    The client is the run's one ApiClient: the commands that page fill its site-id cache.
    auto client = new_api_client(settings->host, settings->api_key, settings->accept_invalid_certs);
    if (!client) {
        (void)write_stderr("Error creating client: " + display_api_error(client.error()) + "\n");
        return finish(std::unexpected(ExitRequest{usage_exit_code}));
    }
    context.api = &*client;
    context.settings = &*settings;

    // 7. The row's handler, then 8. the one exit path.
    return finish(row.run(row, parsed->values, context));
}

}  // namespace quarn
