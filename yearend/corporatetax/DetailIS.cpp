// The corporate-tax detail files (see DetailIS.h).
#include "yearend/corporatetax/DetailIS.h"

#include <memory>

#include "booklet/FichierDetail.h"
#include "data/KELBdd.h"
#include "data/U_KELQuery.h"
#include "reports/LiaisonExcel.h"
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

// Nom has to bring its own separator, since the year follows it directly: "2058A_DET1-1_" with
// "2026" gives "2058A_DET1-1_2026.det". The slash is added only to a folder that is not empty, so
// an empty one leaves a bare file name.
std::string CheminDetail(const std::string& Nom, const std::string& Annee) {
  std::string repertoire = RepDossierCompta();
  if (!repertoire.empty() && repertoire.back() != '/') repertoire += '/';
  return KELFichier::TrouverSansCasse(repertoire + Nom + Annee + ".det");
}

std::string Entete(const std::string& Bouton, bool Est2058A) {
  return Format("Merci d'utiliser le bouton %s, en intéraction du cerfa %s#(Libellé) LIBELLE TEXT(120);"
                "(Montant) MONTANT DOUBLE;",
                Bouton, Est2058A ? "2058A" : "2033B");
}

}  // namespace

std::string& MillesimeCerfaIS() {
  // Built on the first call and then shared: the reference returned lets a form assign another
  // year, and the later calls of this unit that build a file name from it then use that year.
  static std::string millesime = std::to_string(MillesimeCerfaISCompile);
  return millesime;
}

int32_t NumeroMillesimeCerfaIS() {
  int32_t millesime = MillesimeCerfaISCompile;
  // A text that does not parse falls back to the constant explicitly, whatever TryStrToInt left in
  // millesime.
  return TryStrToInt(MillesimeCerfaIS(), millesime) ? millesime : MillesimeCerfaISCompile;
}

Currency EcrireFichierDetailIS(const std::string& Nom, const std::string& Prefixe, const std::string& Bouton,
                               bool Est2058A, bool SansLigneStandard, Currency Montant) {
  const std::string chemin = CheminDetail(Nom, MillesimeCerfaIS());
  TFichierDetail ancien;
  // The old file is the source of the lines kept below, so it is read whole before anything is
  // written; when it does not exist, ancien stays empty and only the header and the standard lines
  // are produced.
  if (KELFichier::Existe(chemin)) ancien = LireFichierDetail(chemin);
  TFichierDetail f;
  f.Encodage = ancien.Encodage;
  // The fresh header goes in first; the old one is dropped by the loop, because what follows its
  // first ";" is "(Montant) MONTANT DOUBLE;", which is no number.
  f.Lignes.push_back(Entete(Bouton, Est2058A));
  Currency total;
  for (const std::string& l : ancien.Lignes) {
    const size_t pv = l.find(';');
    if (pv == std::string::npos) continue;
    // The label is compared with Prefixe from its first character. An empty Prefixe begins every
    // label, so no line read would be kept.
    const std::string libelle = l.substr(0, pv), montant = l.substr(pv + 1);
    Currency c;
    // The header and any line without an amount go; so do the standard lines about to be written again.
    if (!TryStrToCurr(Trim(montant), c) || libelle.rfind(Prefixe, 0) == 0) continue;
    // The amount goes back as the text that was read, not reformatted; the parsed value c serves
    // the total only.
    f.Lignes.push_back(libelle + ";" + montant);
    total = total + c;
  }
  if (!SansLigneStandard) {
    // Montant enters the total only if some standard label matched. With kept lines of 200 and
    // Montant 500, prefix "996" returns 700, while a prefix that begins no standard label writes
    // nothing more and returns 200.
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

Currency LireTotalFichierDetail(const std::string& Nom, const std::string& Prefixe, bool Autres) {
  const std::string chemin = CheminDetail(Nom, MillesimeCerfaIS());
  // A file that does not exist and a file without any matching line both give 0, so the result
  // does not tell them apart.
  if (!KELFichier::Existe(chemin)) return Currency();
  Currency total;
  for (const std::string& l : LireFichierDetail(chemin).Lignes) {
    const size_t pv = l.find(';');
    if (pv == std::string::npos) continue;
    Currency c;
    if (!TryStrToCurr(Trim(l.substr(pv + 1)), c)) continue;
    if (!Autres) {
      // An assignment and not a sum: when two lines begin with "247-", with 100 then 40, the
      // result is 40.
      if (l.rfind(Prefixe + "-", 0) == 0) total = c;
    } else if (l.compare(0, 3, Prefixe) != 0) {
      // The three characters are compared with the whole of Prefixe, so it must be exactly three
      // long: "24" would differ from "247" and every line with an amount would be added.
      total = total + c;
    }
  }
  return total;
}

void EcrireFichierDetail2058A(const std::string& Nom, const std::string& Requete, const std::string& Bouton) {
  // The year comes from the forms folders here and not from MillesimeCerfaIS, so this file can
  // carry another year than those of the functions above.
  const std::string chemin = CheminDetail(Nom, std::to_string(MillesimeEtats("2050-1")));
  TFichierDetail f;
  // Only the encoding survives from the old file; its lines are not carried over, as the query
  // supplies them all.
  if (KELFichier::Existe(chemin)) f.Encodage = LireFichierDetail(chemin).Encodage;
  f.Lignes.push_back(Entete(Bouton, true));
  std::unique_ptr<TKELQuery> q = KELBdd::CreerRequete("DB_D_REVISION", Requete, false);
  q->Open();
  for (; !q->Eof(); q->Next()) {
    const TField& m = q->FieldByName("IS_MT_SAIS");
    // A null amount is written as zero so that the line still has a number after its ";", without
    // which LireTotalFichierDetail would skip it.
    f.Lignes.push_back(q->FieldByName("IS_LIB").AsString() + ";" + CurrToStr(m.IsNull() ? Currency() : m.AsCurrency()));
  }
  // The file is written after the last row has been read, so a query that throws leaves the former
  // file as it was.
  EcrireFichierDetail(chemin, f);
}

}  // namespace kel
