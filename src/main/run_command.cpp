#include "main/run_command.hpp"

#include "api/client/api_client.hpp"
#include "api/client/error_display.hpp"
#include "commands/capabilities.hpp"
#include "commands/completions.hpp"
#include "commands/config_check.hpp"
#include "commands/config_init.hpp"
#include "config/config_file.hpp"
#include "config/connection_settings.hpp"
#include "main/command_path.hpp"
#include "main/dispatch_full_screen.hpp"
#include "main/dispatch_clients.hpp"
#include "main/dispatch_devices.hpp"
#include "main/dispatch_groups.hpp"
#include "main/dispatch_ports.hpp"
#include "main/dispatch_protect.hpp"
#include "output/error_envelope.hpp"
#include "output/streams.hpp"
#include "platform/terminal.hpp"
#include "schema/schema.hpp"

#include <iostream>
#include <sstream>
#include <type_traits>

namespace quarn {
namespace {

// Usage errors end with 2 whatever the kind word says.
constexpr int usage_exit_code = 2;

CommandOutcome fail(ErrorKind kind, std::string message) {
    return std::unexpected(CommandError{kind, std::move(message)});
}

CommandOutcome write_failed(const WriteError& error) { return fail(ErrorKind::GeneralError, error.message); }

CommandOutcome not_available(const cli::Cli& cli) {
    return fail(ErrorKind::GeneralError, "command not available yet: " + cli::command_path(cli.command));
}

// The same document in every output mode: the output options are not consulted.
CommandOutcome run_schema() {
    if (auto written = schema::print_schema(); !written) {
        return fail(ErrorKind::GeneralError, written.error().message);
    }
    return {};
}

// ---------------------------------------------------------------------------------------
// EARLY COMMANDS: need neither configuration nor credentials, and end the task.
//   schema        -> print the command schema
//   capabilities  -> the capabilities document
//   completions   -> print the script, or install it with --install
//   config init   -> the setup wizard, then the connectivity test
// `config check` is not early: it takes the path of every other command.
// Gives nothing when the command is not an early one.
std::optional<CommandOutcome> run_early_command(const CommandContext& context) {
    const auto& command = context.cli.command.command;
    if (std::holds_alternative<cli::Commands::Schema>(command)) return run_schema();
    if (std::holds_alternative<cli::Commands::Capabilities>(command)) {
        if (auto written = commands::run_capabilities(context.output); !written) return write_failed(written.error());
        return CommandOutcome{};
    }
    if (const auto* completions = std::get_if<cli::Commands::Completions>(&command)) {
        auto done = commands::run_completions(completions->shell, completions->install);
        if (done) return CommandOutcome{};
        if (const auto* written = std::get_if<WriteError>(&done.error())) return write_failed(*written);
        return std::unexpected(std::get<ExitRequest>(done.error()));
    }
    if (const auto* config = std::get_if<cli::ConfigCommand>(&command)) {
        if (std::holds_alternative<cli::ConfigCommand::Init>(config->command)) {
            // The wizard talks on the console itself; the connectivity test that follows it
            // is marked inside run_config_init.
            auto done = commands::run_config_init(context.cli.accept_invalid_certs, std::cin, std::cout,
                                                  platform::stdin_is_terminal());
            if (!done) return std::unexpected(done.error());
            return CommandOutcome{};
        }
    }
    return std::nullopt;
}

// ---------------------------------------------------------------------------------------
// DISPATCH: every command past the early ones. Each body lands with its own change; until
// then its arm fails with "command not available yet: <path>".
// The client is the run's one ApiClient: the commands that page fill its site-id cache.
// The settings carry what the Protect login needs (user name, password, certificate choice).
CommandOutcome dispatch(const CommandContext& context, ApiClient& client, const config::ConnectionSettings& settings) {
    // The dashboard and the live port views own the terminal until they end.
    if (auto full_screen = dispatch_full_screen(context, client)) return std::move(*full_screen);
    return std::visit(
        [&](const auto& group) -> CommandOutcome {
            using Group = std::decay_t<decltype(group)>;
            if constexpr (std::is_same_v<Group, cli::ClientsCommand>) {
                return dispatch_clients(context, group, client);
            }
            if constexpr (std::is_same_v<Group, cli::DevicesCommand>) {
                return dispatch_devices(context, group, client);
            }
            if constexpr (std::is_same_v<Group, cli::PortsCommand>) {
                return dispatch_ports(context, group, client);
            }
            if constexpr (std::is_same_v<Group, cli::ConfigCommand>) {
                // Its report and exit codes are its own: no JSON error object.
                if (std::holds_alternative<cli::ConfigCommand::Check>(group.command)) {
                    if (auto checked = commands::run_config_check(client); !checked) {
                        return std::unexpected(checked.error());
                    }
                    return {};
                }
            }
            if constexpr (std::is_same_v<Group, cli::ProtectCommand>) {
                return dispatch_protect(context, group, client, settings);
            }
            if constexpr (is_report_group<Group>) return dispatch_group(context, group, client);
            return not_available(context.cli);
        },
        context.cli.command.command);
}

// The profile named by --profile / QUARN_PROFILE (the file's root keys when none) under the
// command line's values. The profile warning and the guidance go to standard error.
std::expected<config::ConnectionSettings, ExitRequest> resolve_settings(const cli::Cli& cli) {
    std::ostringstream messages;
    const config::ProfileSettings profile = config::load_profile(cli.profile, messages);
    const config::CommandLineSettings command_line{cli.host,    cli.api_key, cli.username,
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
        case K::UnknownSubcommand:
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
    auto parsed = cli::parse_cli(argv);
    if (!parsed) return report_parse_error(parsed.error());
    const cli::Cli& cli = *parsed;

    // 2. Output context: --json forces JSON, else the output option (unknown words act as auto).
    CommandContext context{cli, make_output_context(cli.quiet, cli.json, cli.output), runtime};

    // 3. Early commands.
    if (auto early = run_early_command(context)) return finish(*early);

    // 4. Fields check, before any configuration is read: an unknown name ends with 2.
    auto fields = exit_config_error(validate_fields(cli::command_path(cli.command), cli::fields_option(cli.command)));
    if (!fields) return finish(std::unexpected(fields.error()));
    context.fields = std::move(*fields);

    // 5. Profile and connection settings: the command line (option, else its QUARN_ variable)
    //    wins over the profile; a missing host or API key ends with guidance and exit 2.
    auto settings = resolve_settings(cli);
    if (!settings) return finish(std::unexpected(settings.error()));

    // 6. API client. A failure is set-up guidance, not a command failure: no JSON error object.
    auto client = new_api_client(settings->host, settings->api_key, settings->accept_invalid_certs);
    if (!client) {
        (void)write_stderr("Error creating client: " + display_api_error(client.error()) + "\n");
        return finish(std::unexpected(ExitRequest{usage_exit_code}));
    }

    // 7. Dispatch, then 8. the one exit path.
    return finish(dispatch(context, *client, *settings));
}

}  // namespace quarn
