#include "dossier/U_UtilsGestion.h"

#include <langinfo.h>
#include <locale.h>

#include <cstdlib>
#include <string>

#include "dossier/EGestion.h"
#include "foundation/Conversions.h"
#include "foundation/FormatSettings.h"
#include "foundation/startup/U_UtilsDivers.h"
#include "ui/KelMessageDlg.h"

namespace kel {

namespace {

// strftime layout to the class library's notation: %d dd, %e d, %m mm, %Y yyyy, %y yy.
std::string VersNotation(const std::string& strf) {
  std::string r;
  for (size_t i = 0; i < strf.size(); ++i) {
    if (strf[i] != '%' || i + 1 >= strf.size()) {
      r += strf[i];
      continue;
    }
    switch (strf[++i]) {
      case 'd': r += "dd"; break;
      case 'e': r += "d"; break;
      case 'm': r += "mm"; break;
      case 'Y': r += "yyyy"; break;
      case 'y': r += "yy"; break;
      default: r += '%'; r += strf[i];
    }
  }
  return r;
}
}  // namespace

EGestion::EGestion(const std::string& message, bool erreurInattendue)
    : Exception(Trim(message)), FErreurInattendue(erreurInattendue) {}

std::string FormatDateCourteUtilisateur() {
  const char* nom = nullptr;
  for (const char* variable : {"LC_ALL", "LC_TIME", "LANG"}) {
    const char* v = std::getenv(variable);
    if (v && *v) { nom = v; break; }
  }
  if (!nom) return std::string();
  std::string n = nom;
  if (n == "C" || n == "POSIX" || n.rfind("C.", 0) == 0) return std::string();
  locale_t locale = newlocale(LC_TIME_MASK, n.c_str(), static_cast<locale_t>(0));
  if (locale == static_cast<locale_t>(0)) return std::string();
  std::string format = VersNotation(nl_langinfo_l(D_FMT, locale));
  freelocale(locale);
  return format;
}

void InitialiserParametresRegionaux() {
  DefinirModeApplicatif(1);

  std::string format = FormatDateCourteUtilisateur();
  if (!format.empty() && format != "dd/mm/yyyy" && format != "m/d/yyyy" && format != "mm/dd/yyyy")
    KelMessageDlg::Afficher(
        "ATTENTION : le format de date courte dans le panneau de configuration/paramètres régionaux doit être "
        "\"jj/mm/aaaa\" pour que l'application fonctionne correctement !",
        mtWarning, mbOKSeul);

  TFormatSettings& reglages = FormatSettings();
  reglages.ShortDateFormat = "dd/mm/yyyy";
  reglages.DateSeparator = '/';
  reglages.DecimalSeparator = ',';
  reglages.ThousandSeparator = ' ';
  reglages.TimeSeparator = ':';
  reglages.CurrencyString.clear();
}

}  // namespace kel
