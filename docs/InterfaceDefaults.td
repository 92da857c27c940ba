//===- InterfaceDefaults.td - Methods with a default -------*- tablegen -*-===//
//
// Lists every method of the dialect's interfaces that has a default
// implementation, as "Interface::method". The documentation build reads the
// record dump of this file to tell those methods apart from the ones that
// every implementing operation must provide.
//
//===----------------------------------------------------------------------===//

include "PulvoInterfaces.td"
include "PulvoExecutionInterfaces.td"

def PulvoInterfaceMethodsWithDefault {
  list<string> names = !foldl([]<string>,
      !filter(interface, !instances<OpInterface>(),
              !eq(interface.cppNamespace, "::korvu::pulvo")),
      found, interface,
      !listconcat(found,
          !foreach(method,
                   !filter(method, interface.methods,
                           !ne(method.defaultBody, "")),
                   interface.cppInterfaceName # "::" # method.name)));
}
