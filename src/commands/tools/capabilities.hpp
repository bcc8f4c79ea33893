// `capabilities`: tells an agent, without credentials, which controller applications and
// resources quarn handles and that it produces structured output.
#pragma once

#include "output/output_context.hpp"
#include "output/streams.hpp"

namespace quarn::commands {

// JSON mode: the fixed document {applications, resources, structured_output}, pretty; text
// mode: two lines. Always on standard output.
[[nodiscard]] WriteResult run_capabilities(const OutputContext& context);

}  // namespace quarn::commands
