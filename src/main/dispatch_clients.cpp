#include "main/dispatch_clients.hpp"

#include "api/client/error_display.hpp"

namespace quarn {

CommandOutcome command_outcome(const commands::ClientsResult& result) {
    if (result) return {};
    return std::visit(
        [](const auto& failure) -> CommandOutcome {
            using T = std::decay_t<decltype(failure)>;
            if constexpr (std::is_same_v<T, ApiError>) {
                return std::unexpected(CommandError{classify_error(failure), display_api_error(failure)});
            } else if constexpr (std::is_same_v<T, WriteError>) {
                return std::unexpected(CommandError{ErrorKind::GeneralError, failure.message});
            } else {
                return std::unexpected(failure);
            }
        },
        result.error());
}

CommandOutcome dispatch_clients(const CommandContext& context, const cli::ClientsCommand& command, ApiClient& api,
                                const std::optional<FieldSelection>& fields) {
    commands::ClientsRun run{.api = api,
                             .output = context.output,
                             .yes = context.cli.yes,
                             .fields = fields,
                             .confirm = standard_confirm_io(),
                             .watch_cycles = std::nullopt};
    return command_outcome(commands::run_clients_command(command, run));
}

}  // namespace quarn
