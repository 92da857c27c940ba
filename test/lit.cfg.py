# -*- Python -*-

import os

import lit.formats
from lit.llvm import llvm_config
from lit.llvm.subst import ToolSubst

config.name = "pulvo"
config.test_format = lit.formats.ShTest(not llvm_config.use_lit_shell)
config.suffixes = [".mlir", ".test"]
config.test_source_root = os.path.dirname(__file__)
config.test_exec_root = os.path.join(config.pulvo_obj_root, "test")
config.excludes = ["CMakeLists.txt", "lit.cfg.py", "lit.site.cfg.py.in"]

llvm_config.use_default_substitutions()
llvm_config.with_environment("PATH", config.llvm_tools_dir, append_path=True)

tools = [ToolSubst("pulvo-opt", unresolved="fatal")]

# In sanitizer builds a sanitizer report aborts the process.
if config.pulvo_enable_sanitizers:
    config.available_features.add("sanitizers")
    tools.append(ToolSubst("pulvo-sanitizer-crash", unresolved="fatal"))

llvm_config.add_tool_substitutions(
    tools, [config.pulvo_tools_dir, config.pulvo_test_tools_dir])
