// The desktop CSV collector of the prints (see U_QRExportCSV.h).
#include "accounting/U_QRExportCSV.h"

#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <system_error>

#include "dossier/context/ContexteDossier.h"
#include "foundation/Conversions.h"
#include "foundation/Format.h"
#include "foundation/KELFichier.h"
#include "foundation/KelMessageDlg.h"
#include "foundation/PagesCode.h"
#include "foundation/log/U_KELException.h"
#include "ui/KELShell.h"

namespace kel {

namespace {

// Collects print rows as finished CSV lines, then saves them in one go. AjouterLigne escapes and
// joins the fields at once, so the stored rows are already text and their number of columns can't
// be checked later. EcrireFichier builds the path, has the lines written to a temporary file that
// is renamed into place, and only then tries to open the result; a failure to open leaves the save
// a success.
std::string ChampCSV(const std::string& Champ) {
  if (Champ.find_first_of(";\"\r\n") == std::string::npos) return Champ;
  std::string t = "\"";
  for (char c : Champ) {
    if (c == '"') t += '"';
    t += c;
  }
  return t + "\"";
}

// The lines written beside the path, then renamed over it; false (the former file kept) on any failure.
bool Ecrire(const std::string& Chemin, const std::vector<std::string>& Lignes) {
  const std::filesystem::path chemin(Chemin);
  // The temporary file sits in the target's own folder so that the rename stays within one file
  // system; the process id keeps two running programs from sharing it.
  const std::string provisoire = Chemin + Format(".%d.tmp", static_cast<int>(getpid()));
  std::error_code ec;
  // The error code is not tested here: if the folder is missing, the stream fails to open and ok
  // becomes false.
  if (chemin.has_parent_path()) std::filesystem::create_directories(chemin.parent_path(), ec);
  bool ok;
  {
    std::ofstream f(provisoire, std::ios::binary | std::ios::trunc);
    for (const std::string& l : Lignes) f << pagescode::VersANSI(l) << "\r\n";
    // Closing flushes the buffer, so a full disk may show only now; the state has to be read after
    // it.
    f.close();
    ok = static_cast<bool>(f);
  }
  if (ok) {
    std::filesystem::rename(provisoire, chemin, ec);
    ok = !ec;
  }
  if (!ok) std::filesystem::remove(provisoire, ec);
  return ok;
}

}  // namespace

void TQRExportCSV::AjouterLigne(const std::vector<std::string>& Champs, int32_t Position) {
  if (FNbColonnes > 0 && static_cast<int32_t>(Champs.size()) != FNbColonnes)
    throw Exception(Format("Le tableau transmis doit être de la longueur prévue (%d)", FNbColonnes));
  std::string ligne;
  for (size_t i = 0; i < Champs.size(); ++i) ligne += (i ? ";" : "") + ChampCSV(Champs[i]);
  // With 3 rows, positions 0 to 2 insert and 3 or more append, like a negative one.
  if (Position < 0 || Position >= static_cast<int32_t>(FLignes.size()))
    FLignes.push_back(std::move(ligne));
  else
    FLignes.insert(FLignes.begin() + Position, std::move(ligne));
}

std::string TQRExportCSV::CheminFichier(const std::string& FinNomFichier) {
  std::string nom = KELFichier::RemplacerCaracteresInterdit(RepertoireDossierEnCours() + " " + FinNomFichier, "-");
  if (nom.find(".csv") == std::string::npos) nom += ".csv";
  std::string bureau = KELChemin::CheminBureau();
  if (bureau.empty()) bureau = KELChemin::GetCheminTemp();
  return bureau + "/" + nom;
}

bool TQRExportCSV::EcrireFichier(const std::string& FinNomFichier, bool Ouvrir) {
  // Set before the write, so a failed attempt counts too: the heading rows are already in FLignes
  // by then.
  FFichierDejaEcrit = true;
  const std::string chemin = CheminFichier(FinNomFichier);
  if (!Ecrire(chemin, FLignes)) {
    KelMessageDlg::Afficher(Format("Ecriture du fichier \"%s\" impossible !", chemin), mtError, mbOKSeul);
    return false;
  }
  if (!Ouvrir) return true;
  try {
    // The file stays where it is written: the user can open it himself.
    if (!KELShell::OuvrirFichier(chemin)) KelMessageDlg::Afficher("Excel n'est pas installé.", mtInformation, mbOKSeul);
  } catch (const std::exception& e) {
    KelMessageDlg::Afficher(MessageException(e), mtError, mbOKSeul);
  }
  return true;
}

std::string TQRExportCSV::Montant(Currency Valeur) { return CurrToStr(Valeur); }

std::string TQRExportCSV::MontantDeuxDecimales(Currency Valeur) {
  // Currency counts ten-thousandths, so dividing by 100 leaves cents: 1250.4 is 12504000, then
  // 125040.
  const int64_t centimes = Valeur.DiviserArrondi(100).Brut();
  const int64_t absolu = centimes < 0 ? -centimes : centimes;
  // The sign is written apart because -50 cents divided by 100 gives 0, which would lose it:
  // "-0,50".
  return Format("%s%lld%c%02lld", centimes < 0 ? "-" : "", static_cast<long long>(absolu / 100),
                FormatSettings().DecimalSeparator, static_cast<long long>(absolu % 100));
}

}  // namespace kel
