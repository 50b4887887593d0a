#include "pages/advert_page.h"

#include "pages/table_lines.h"

void ShowAdvertPage() { DrawTableLines(*showAdvert, showAdvert->advertLines, showAdvert->advertLineCount); }
