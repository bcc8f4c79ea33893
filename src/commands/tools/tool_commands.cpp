// The rows of schema, capabilities, completions and config; all but `config check` run
// without configuration or credentials.
#include "commands/tools/tool_commands.hpp"

#include <iostream>

#include "base/try.hpp"
#include "commands/shared/command_context.hpp"
#include "commands/shared/common_options.hpp"
#include "commands/tools/capabilities.hpp"
#include "commands/tools/completions.hpp"
#include "commands/tools/config_check.hpp"
#include "commands/tools/config_init.hpp"
#include "platform/terminal.hpp"
#include "schema/command_meta.hpp"
#include "schema/schema.hpp"

namespace quarn::commands {
namespace {

using namespace cli;

// Reports a write failure as a GeneralError carrying the write error's message.
CommandError general_error(const WriteError& error) {
    return CommandError{ErrorKind::GeneralError, error.message};
}

// The same document in every output mode: the output options are not consulted.
CommandOutcome schema_command(const NoOptions&, CommandContext& context) {
    // The schema is written from the command table itself, so every row registered there appears
    // in it.
    QUARN_TRY_VOID_MAP_ERROR(schema::write_schema(context.table), general_error);
    return {};
}

CommandOutcome capabilities_command(const NoOptions&, CommandContext& context) {
    QUARN_TRY_VOID_MAP_ERROR(run_capabilities(context.output), general_error);
    return {};
}

// There are three results: success, a WriteError turned into a general error, or the installer's
// ExitRequest passed on unchanged because its message is already written.
CommandOutcome completions_command(const CompletionsOptions& options, CommandContext& context) {
    auto done = run_completions(options.shell, options.install, context.table);
    if (done) return {};
    if (const auto* written = std::get_if<WriteError>(&done.error()))
        return std::unexpected(general_error(*written));
    return std::unexpected(std::get<ExitRequest>(done.error()));
}

// The wizard talks on the console itself; the connectivity test that follows it is marked
// inside run_config_init.
CommandOutcome config_init_command(const NoOptions&, CommandContext& context) {
    // The wizard reads and writes the process's own console streams, and the terminal check
    // decides whether the certificate question can be asked.
    QUARN_TRY_VOID(run_config_init(context.global.accept_invalid_certs, std::cin, std::cout,
                                   platform::stdin_is_terminal()));
    return {};
}

// Its report and exit codes are its own: no JSON error object.
CommandOutcome config_check_command(const NoOptions&, CommandContext& context) {
    // context.api is dereferenced without a check. This is the only row here declaring
    // Needs::Controller.
    QUARN_TRY_VOID(run_config_check(*context.api));
    return {};
}

// `shell` is a positional value of type ShellName, and `--install` is a boolean flag; both fill
// CompletionsOptions.
constexpr ArgSpec completions_args[] = {
    positional<&CompletionsOptions::shell>("shell", "SHELL", ValueType::ShellName,
                                           "Shell to generate completions for"),
    flag<&CompletionsOptions::install>("install",
                                       "Install completions to the standard location for your shell"),
};

constexpr std::string_view no_credentials = "Does not require --host or --api-key";
// N aliases Needs::Nothing for the rows that run without a controller.
constexpr auto N = Needs::Nothing;

// The group row "config" comes before its two subcommands. Only `config init` is marked
// Idempotent, and only `config check` needs the controller.
constexpr CommandRow rows[] = {
    command<NoOptions, schema_command>(
        "schema", "Dump all commands and arguments as JSON for agent introspection", {}, N),
    command<NoOptions, capabilities_command>(
        "capabilities", "Describe supported Quarn applications without loading credentials", {}, N,
        {.output_fields = schema::fields::capabilities, .note = no_credentials}),
    command<CompletionsOptions, completions_command>("completions", "Generate shell completions",
                                                     completions_args, N, {.note = no_credentials}),
    group("config", "Manage configuration"),
    // Writes the configuration file.
    command<NoOptions, config_init_command>(
        "config init", "Create or update the configuration file interactively", {}, N,
        {.note = "Does not require --host or --api-key. Supports named profiles.",
         .effect = Effect::Idempotent}),
    command<NoOptions, config_check_command>("config check", "Verify configuration and test connectivity", {},
                                             Needs::Controller,
                                             {.note = "Requires --host and --api-key (or config file)."}),
};

}  // namespace

// Hands out the static array as the table for the command set.
cli::Table tool_rows() { return rows; }

}  // namespace quarn::commands
