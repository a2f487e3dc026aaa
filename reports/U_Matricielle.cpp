/*
 * Collects the texts of a page with their positions, then writes them as quoted values in reading
 * order, and can mark such lines by conditions on their columns. The engine has to call Start
 * first, then NewPage, TextOut and EndPage for each page, and Finish at the end. Texts stay in
 * FListeTextes until the next NewPage, while the file is written page by page.
 */
#include "reports/U_Matricielle.h"

#include <cerrno>
#include <cstring>

#include "foundation/Conversions.h"
#include "foundation/Format.h"
#include "foundation/KELChaine.h"
#include "foundation/PagesCode.h"
#include "foundation/log/U_KELException.h"

namespace kel {

namespace {

// Texts closer than this vertically belong to one printed line.
constexpr double EcartLigne = 6;

// A ";" inside a text would read as a column separator later on. The two-byte sequences are UTF-8
// characters (the no-break space and "ÿ"), hence the extra step of i.
std::string SansSeparateurs(const std::string& Texte) {
  std::string resultat;
  for (size_t i = 0; i < Texte.size(); ++i) {
    if (Texte[i] == ';') {
      resultat += ' ';
    } else if (Texte.compare(i, 2, "\xC2\xA0") == 0 || Texte.compare(i, 2, "\xC3\xBF") == 0) {
      resultat += ' ';
      ++i;
    } else {
      resultat += Texte[i];
    }
  }
  return resultat;
}

std::string SansGuillemets(const std::string& Texte) {
  std::string resultat;
  for (const char c : Texte)
    if (c != '"') resultat += c;
  return resultat;
}

// Keeps empty parts, so that column numbers stay right: "a;;b" gives three. The result has at
// least one part, even for an empty text.
std::vector<std::string> DecouperMatricielle(const std::string& Texte, char Separateur) {
  std::vector<std::string> parties;
  size_t debut = 0;
  for (;;) {
    const size_t pos = Texte.find(Separateur, debut);
    parties.push_back(Texte.substr(debut, pos == std::string::npos ? std::string::npos : pos - debut));
    if (pos == std::string::npos) return parties;
    debut = pos + 1;
  }
}

}  // namespace

TTexteExportFilter::TTexteExportFilter(std::string FileName) : FFileName(std::move(FileName)) {}

TTexteExportFilter::~TTexteExportFilter() {
  if (FFicTxt) std::fclose(FFicTxt);
}

void TTexteExportFilter::Start(double, double, const TQRPolice&) {
  if (FFicTxt) std::fclose(FFicTxt);
  FFicTxt = std::fopen(FFileName.c_str(), "wb");
  if (!FFicTxt)
    throw EInOutError(Format("Impossible de créer le fichier \"%s\" : %s", FFileName, std::strerror(errno)));
  FNbPages = 0;
}

void TTexteExportFilter::NewPage() {
  ++FNbPages;
  FListeTextes.clear();
}

void TTexteExportFilter::TextOut(double X, double Y, const TQRPolice&, uint32_t, TQRAlignement,
                                 const std::string& Text) {
  FListeTextes.push_back({SansSeparateurs(Text), X, Y});
}

void TTexteExportFilter::Ecrire(const std::string& Texte) {
  if (!FFicTxt) throw EInOutError(Format("Le fichier \"%s\" n'est pas ouvert.", FFileName));
  const std::string octets = pagescode::VersANSI(Texte);
  // Flushed at each write, so that a full disk is reported here and not at some later call.
  if (std::fwrite(octets.data(), 1, octets.size(), FFicTxt) != octets.size() || std::fflush(FFicTxt) != 0)
    throw EInOutError(Format("Ecriture impossible dans le fichier \"%s\" : %s", FFileName, std::strerror(errno)));
}

// Picks the next text again and again instead of sorting, since "same line within 6" is not
// transitive and so is no valid order for std::sort. With A at X 50, Y 100 and B at X 10, Y 103, B
// comes first: same line, further left.
void TTexteExportFilter::EndPage() {
  std::vector<TTexteExport> reste = FListeTextes;
  const TTexteExport* precedent = nullptr;
  TTexteExport dernier;
  while (!reste.empty()) {
    size_t choisi = 0;
    for (size_t i = 0; i < reste.size(); ++i) {
      const TTexteExport& t = reste[i];
      const TTexteExport& c = reste[choisi];
      if (t.Y <= c.Y - EcartLigne || (c.Y - EcartLigne < t.Y && t.Y <= c.Y + EcartLigne && t.X < c.X)) choisi = i;
    }
    if (precedent && reste[choisi].Y >= precedent->Y + EcartLigne) Ecrire("\r\n");
    Ecrire("\"" + reste[choisi].Texte + "\";");
    // Copied before the erase, which would leave a pointer into reste dangling.
    dernier = reste[choisi];
    precedent = &dernier;
    reste.erase(reste.begin() + static_cast<std::ptrdiff_t>(choisi));
  }
  if (FNbPages > 0) Ecrire("\r\n");
}

void TTexteExportFilter::Finish() {
  if (FFicTxt && std::fclose(FFicTxt) != 0) {
    // Cleared before the throw, or the destructor would close the file a second time.
    FFicTxt = nullptr;
    throw EInOutError(Format("Ecriture impossible dans le fichier \"%s\" : %s", FFileName, std::strerror(errno)));
  }
  FFicTxt = nullptr;
}

// The counters run over all conditions and must be equal after each one, so a condition with two
// matching values fails as surely as one with none. "D2,75" accepts "Paris";"75001"; because
// column 2, its quotes removed, begins with 75. Ligne is left untouched on false.
bool MarquerLigneSiConditions(std::string& Ligne, const std::string& Marque, const std::string& Conditions) {
  const std::vector<std::string> champs = DecouperMatricielle(Ligne, ';');
  int nbConditions = 0;
  int nbCorrespondances = 0;
  for (const std::string& condition : DecouperMatricielle(Conditions, ';')) {
    std::vector<std::string> elements = DecouperMatricielle(condition, ',');
    std::string designation = elements[0];
    const bool commencePar = designation.find('D') != std::string::npos;
    std::string numero;
    for (const char c : designation)
      if (c != 'D') numero += c;
    const int32_t colonne = StrToInt(Trim(numero));
    // Columns count from 1; one past the end of the line reads as empty, and so matches no value.
    const std::string champ =
        colonne >= 1 && static_cast<size_t>(colonne) <= champs.size() ? SansGuillemets(champs[colonne - 1]) : "";
    ++nbConditions;
    for (size_t i = 1; i < elements.size(); ++i) {
      const std::string valeur = Trim(SansGuillemets(elements[i]));
      if (valeur.empty()) continue;
      if (commencePar ? champ.compare(0, valeur.size(), valeur) == 0 : champ.find(valeur) != std::string::npos)
        ++nbCorrespondances;
    }
    if (nbCorrespondances != nbConditions) return false;
  }
  Ligne = Marque + Ligne;
  return true;
}

}  // namespace kel
