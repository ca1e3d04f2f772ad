#include "designer/material_lists.h"

namespace dresk::designer {

const std::vector<MaterialList>& MaterialLists() {
  static const std::vector<MaterialList> lists;
  return lists;
}

}  // namespace dresk::designer
