// The corporate-tax detail files (see DetailIS.h).
#include "yearend/corporatetax/DetailIS.h"

#include "booklet/FichierDetail.h"
#include "dossier/context/ContexteDossier.h"
#include "foundation/Conversions.h"
#include "foundation/Format.h"
#include "foundation/KELFichier.h"

namespace kel {

namespace {

// The standard labels of the detail lines, in their order.
const char* const kLibellesStandard[] = {"247-Intérêts excédentaires",
                                         "248-Ecart de valeurs liquidatives",
                                         "996-Déficits étrangers des PME",
                                         "643-Déduction exceptionnelle article 39 decies A",
                                         "645-Déduction exceptionnelle article 39 decies B",
                                         "647-Déduction exceptionnelle article 39 decies C",
                                         "648-Déduction exceptionnelle article 39 decies D",
                                         "641-Déduction exceptionnelle simulateur de conduite",
                                         "649-Déduction exceptionnelle article 39 decies G",
                                         "990-Déduction exceptionnelle article 39 decies F",
                                         "AUT-Réintégrations diverses",
                                         "AMD-Amendes et pénalités",
                                         "AUT-Déductions diverses",
                                         "AMO-Déduction exceptionnelle investissement"};

}  // namespace

std::string& MillesimeCerfaIS() {
  static std::string millesime = "2026";
  return millesime;
}

Currency EcrireFichierDetailIS(const std::string& Nom, const std::string& Prefixe, const std::string& Bouton,
                               bool Est2058A, bool SansLigneStandard, Currency Montant) {
  std::string repertoire = RepDossierCompta();
  if (!repertoire.empty() && repertoire.back() != '/') repertoire += '/';
  const std::string chemin = KELFichier::TrouverSansCasse(repertoire + Nom + MillesimeCerfaIS() + ".det");
  TFichierDetail ancien;
  if (KELFichier::Existe(chemin)) ancien = LireFichierDetail(chemin);
  TFichierDetail f;
  f.Encodage = ancien.Encodage;
  f.Lignes.push_back(Format("Merci d'utiliser le bouton %s, en intéraction du cerfa %s#(Libellé) LIBELLE TEXT(120);"
                            "(Montant) MONTANT DOUBLE;",
                            Bouton, Est2058A ? "2058A" : "2033B"));
  Currency total;
  for (const std::string& l : ancien.Lignes) {
    const size_t pv = l.find(';');
    if (pv == std::string::npos) continue;
    const std::string libelle = l.substr(0, pv), montant = l.substr(pv + 1);
    Currency c;
    // The header and any line without an amount go; so do the standard lines about to be written again.
    if (!TryStrToCurr(Trim(montant), c) || libelle.rfind(Prefixe, 0) == 0) continue;
    f.Lignes.push_back(libelle + ";" + montant);
    total = total + c;
  }
  if (!SansLigneStandard) {
    bool ajoute = false;
    for (const char* s : kLibellesStandard) {
      if (std::string(s).rfind(Prefixe, 0) != 0) continue;
      f.Lignes.push_back(std::string(s) + ";" + CurrToStr(Montant));
      ajoute = true;
    }
    if (ajoute) total = total + Montant;
  }
  EcrireFichierDetail(chemin, f);
  return total;
}

}  // namespace kel
