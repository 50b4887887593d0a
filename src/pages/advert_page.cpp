#include "pages/advert_page.h"

#if defined(ZINTHOS_BUILT_IN_ADVERT)
void ShowAdvertPage() { DrawPageLines(kAdvertLines, 8); }
#else
#include "pages/table_lines.h"

void ShowAdvertPage() { DrawTableLines(*showAdvert, showAdvert->advertLines, showAdvert->advertLineCount); }
#endif
