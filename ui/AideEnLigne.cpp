// Online and context help (see AideEnLigne.h).
#include "ui/AideEnLigne.h"

#include <algorithm>

#include "foundation/Conversions.h"
#include "foundation/KELFichier.h"
#include "foundation/KELParametre.h"
#include "foundation/KELRegistre.h"
#include "foundation/KELSysteme.h"
#include "foundation/KelMessageDlg.h"
#include "ui/KELShell.h"

namespace kel {

namespace {

// Finds help for windows and controls in two reference files read into maps with upper-cased keys,
// so lookups ignore case. Loading builds both helps and stores them in one program-wide holder;
// afterwards a window's reference leads to a page opened through the shell, and a control's name
// to a text, or else its hint. This two-byte UTF-8 mark separates the lines of a text from loading
// until display, so the code steps by its size, not by one.
const std::string kDevise = "\xC2\xA4";  // "¤" once the CP1252 file is read

// The search resumes after the inserted text, so a replacement that holds the searched string is
// not replaced again. de must not be empty, or the loop would not end.
void Remplacer(std::string& s, const std::string& de, const std::string& par) {
  for (size_t p = s.find(de); p != std::string::npos; p = s.find(de, p + par.size())) s.replace(p, de.size(), par);
}

struct TAidesProgramme {
  std::unique_ptr<TAideEnLigne> EnLigne;
  std::unique_ptr<TAideContextuelle> Contextuelle;
};

TAidesProgramme& AidesProgramme() {
  static TAidesProgramme aides;
  return aides;
}

}  // namespace

void DefinirAidesProgramme(std::unique_ptr<TAideEnLigne> EnLigne, std::unique_ptr<TAideContextuelle> Contextuelle) {
  AidesProgramme().EnLigne = std::move(EnLigne);
  AidesProgramme().Contextuelle = std::move(Contextuelle);
}

void DefinirAideEnLigneProgramme(std::unique_ptr<TAideEnLigne> EnLigne) {
  AidesProgramme().EnLigne = std::move(EnLigne);
}
void DefinirAideContextuelleProgramme(std::unique_ptr<TAideContextuelle> Contextuelle) {
  AidesProgramme().Contextuelle = std::move(Contextuelle);
}

void ChargerAidesProgramme(const std::string& RepertoireProgrammes, bool ProgrammeCompta) {
  const std::string enLigne = RepertoireProgrammes + (ProgrammeCompta ? "/MRVAide.zen" : "/MRVAide.cor");
  const std::string contexte = RepertoireProgrammes + "/MRVAide.ctx";
  // The switch acts differently on the two helps: the context help is not built, while the online
  // help still exists but stays inactive.
  const bool coupee = KELParametre::Existe("/AIDE-");
  DefinirAidesProgramme(KELFichier::Existe(enLigne) ? std::make_unique<TAideEnLigne>(enLigne, ProgrammeCompta) : nullptr,
                        !coupee && KELFichier::Existe(contexte) ? std::make_unique<TAideContextuelle>(contexte)
                                                                : nullptr);
}

// The holder keeps ownership: the pointer is null until a help is set, and dangles once a later
// Definir call replaces that help.
TAideEnLigne* AideEnLigneProgramme() { return AidesProgramme().EnLigne.get(); }
TAideContextuelle* AideContextuelleProgramme() { return AidesProgramme().Contextuelle.get(); }

std::string TAideEnLigne::AdresseAideParametree(const std::string& NomExecutable, bool Alpha) {
  // Without a folder, npos + 1 wraps to 0 and the whole name is kept. A path ending in
  // "compta.exe" gives COMPTA, or COMPTA_Alpha for a test version.
  std::string nom = NomExecutable.substr(NomExecutable.find_last_of("/\\") + 1);
  nom = UpperCase(nom.substr(0, nom.rfind('.')));
  return KELRegistre::Lire(HKEY_CURRENT_USER, "Software\\VELTA-ROMIS\\Aide", Alpha ? nom + "_Alpha" : nom);
}

TAideEnLigne::TAideEnLigne(const std::string& FichierAide, bool ProgrammeCompta)
    : fichier_(FichierAide), compta_(ProgrammeCompta) {
  active_ = !KELParametre::Existe("/AIDE-");
  if (active_) {
    for (const std::string& ligne : KELFichier::DecouperLignes(KELFichier::LireFichier(FichierAide))) {
      const auto egal = ligne.find('=');
      // Only the first '=' splits, so "a=b=c" gives A -> "b=c". For a repeated reference, emplace
      // below keeps the first value.
      if (egal == std::string::npos || egal == 0) continue;
      refs_.emplace(UpperCase(ligne.substr(0, egal)), ligne.substr(egal + 1));
    }
  }
  urlAide_ = AdresseAideParametree(KELSysteme::ObtenirNomExecutable(), KELVersionFichier::EstVersionAlpha());
  if (compta_ && KELParametre::ObtenirChaineComplete().find("UUID") != std::string::npos)
    paramURL_ = "?version=entreprise";
}

int TAideEnLigne::AppelAide(const std::string& Reference, const std::string& ForcerParam) {
  if (!active_) return 0;
  const auto it = refs_.find(UpperCase(Reference));
  if (compta_) {
    if (it == refs_.end()) {
      KelMessageDlg::Afficher("Aucune rubrique d'aide n'est associée à cette fenêtre !", mtInformation, mbOKSeul);
      return 0;
    }
    // The value is the whole address here, so the base address and ForcerParam play no part;
    // ParamURL returns this address from now on.
    paramURL_ = it->second;
    KELShell::Ouvrir(paramURL_);
    return 1;
  }
  std::string valeur = Reference.find(".htm") != std::string::npos ? Reference
                       : it != refs_.end()                          ? it->second
                                                                    : std::string();
  if (valeur.empty()) {
    KelMessageDlg::Afficher("Aucune rubrique d'aide n'est associée à cette fenêtre !", mtInformation, mbOKSeul);
    return 0;
  }
  // The page comes from what follows the first ';': "7;tva.htm#taux" gives page tva.htm and anchor
  // #taux. The parameter goes between them because a URL's query must precede its fragment.
  const auto pointVirgule = valeur.find(';');
  const std::string reste = pointVirgule == std::string::npos ? std::string() : valeur.substr(pointVirgule + 1);
  const auto diese = reste.find('#');
  const std::string page = reste.substr(0, diese);
  const std::string ancre = diese == std::string::npos ? std::string() : "#" + reste.substr(diese + 1);
  KELShell::Ouvrir(urlAide_ + page + (ForcerParam.empty() ? paramURL_ : ForcerParam) + ancre);
  return 1;
}

TAideContextuelle::TAideContextuelle(const std::string& FichierAide) : fichier_(FichierAide) {
  std::string cle;
  bool dansEntree = false;
  for (const std::string& ligne : KELFichier::DecouperLignes(KELFichier::LireFichier(FichierAide))) {
    if (!ligne.empty() && ligne[0] == '#') {
      cle = UpperCase(Trim(ligne.substr(1, 255)));
      // Creates the entry even if no text follows; a repeated key adds its lines to the same text.
      refs_[cle];
      dansEntree = true;
      continue;
    }
    if (!dansEntree) continue;
    refs_[cle] += ligne + kDevise;
  }
  // The separator after an entry's last line is not part of its text (the file's last entry included).
  for (auto& [k, texte] : refs_)
    if (texte.size() >= kDevise.size() && texte.compare(texte.size() - kDevise.size(), kDevise.size(), kDevise) == 0)
      texte.resize(texte.size() - kDevise.size());
}

std::string TAideContextuelle::Texte(const std::string& NomForme, const std::string& NomControle,
                                     const std::string& Hint) const {
  if (NomForme.empty()) return {};
  auto it = refs_.find(UpperCase(NomForme + "." + NomControle));
  if (it == refs_.end()) it = refs_.find(UpperCase(NomControle));
  // An entry found with an empty text still wins over the hint.
  return RestaurerSautsDeLigne(it != refs_.end() ? it->second : Hint);
}

std::string RestaurerSautsDeLigne(const std::string& Texte) {
  std::string r = Texte;
  Remplacer(r, kDevise, "\n");
  return r;
}

std::vector<std::string> LignesHint(const std::string& Texte) {
  std::string t = Texte;
  // CR LF pairs go first, otherwise each would leave a stray CR at the end of its line. An empty
  // text still gives one empty line.
  Remplacer(t, "\r\n", kDevise);
  Remplacer(t, "\n", kDevise);
  std::vector<std::string> lignes;
  size_t debut = 0;
  for (size_t p = t.find(kDevise); p != std::string::npos; p = t.find(kDevise, debut)) {
    lignes.push_back(t.substr(debut, p - debut));
    debut = p + kDevise.size();
  }
  lignes.push_back(t.substr(debut));
  return lignes;
}

TTailleHint TailleFenetreHint(const std::vector<int>& LargeursLignes, int HauteurW) {
  int lignes = 0, plusLarge = 0;
  for (int w : LargeursLignes) {
    // A width of 502 just fits (502 + 48 = 550). Widths 600 and 100 with a height of 16 count 2 +
    // 1 lines: 550 wide, 3 x 16 + 36 = 84 high.
    lignes += w + 48 > 550 ? w / 502 + 1 : 1;
    plusLarge = std::max(plusLarge, w);
  }
  int largeur = std::min(plusLarge + 48, 550);
  if (largeur <= 550 && plusLarge < 32) largeur = 80;
  return {largeur, std::min(lignes * HauteurW + 36, 170), lignes};
}

}  // namespace kel
