// The parallel dossier of the reciprocal accounts (see DossierParallele.h).
#include "yearend/reciprocal/DossierParallele.h"

#include <algorithm>
#include <memory>

#include "data/KELBdd.h"
#include "data/U_KELDAL.h"
#include "data/U_KELQuery.h"
#include "dossier/DossiersSQL.h"
#include "dossier/DroitsCollaborateur.h"
#include "dossier/SecuriteDossier.h"
#include "dossier/context/ContexteDossier.h"
#include "foundation/Conversions.h"
#include "foundation/Format.h"
#include "foundation/KELValSQL.h"
#include "foundation/log/EGestion.h"
#include "yearend/reciprocal/OutilsReciproques.h"

namespace kel {

using namespace reciproques;

namespace {


}  // namespace

// One object holds at most one open database: Ouvrir closes the former one before building the
// next, and the destructor closes what is left. Queries reach it by alias name, so they read
// whichever dossier was opened last.
TDossierParallele::TDossierParallele() = default;

TDossierParallele::~TDossierParallele() {
  try {
    Fermer();
  } catch (...) {
  }
}

// Can be called when nothing is open, as on the first Ouvrir. FDebuts is left alone, so
// DebutExercice still answers for dossiers already closed.
void TDossierParallele::Fermer() {
  if (FBase) FBase->SetConnected(false);
  FBase.reset();
  FDossier.clear();
  FCabinet.clear();
  FNotesAJour = false;
}

void TDossierParallele::Ouvrir(const std::string& Dossier, const std::string& Cabinet) {
  const std::string emplacement = EmplacementDossierParallele(Cabinet, Dossier);
  Fermer();
  // The new database stays in a local pointer until the connection is confirmed: if the opening
  // throws or answers no, it is freed and the members keep the empty state left by Fermer.
  auto base = std::make_unique<TKELDataBase>();
  base->SetName(AliasCompteReciproque);
  base->SetDatabaseName(AliasCompteReciproque);
  base->SetNomFichierStruct("DB_D_COMPTA.STRUCT");
  bool ouverte = false;
  try {
    ouverte = InitBDDDossier(Cabinet, Dossier, base.get(), emplacement, false);
  } catch (const EGestion&) {
    // EGestion goes up with its own message; other standard exceptions count as a refusal and get
    // the connection message below.
    throw;
  } catch (const std::exception&) {
    ouverte = false;
  }
  if (!ouverte) throw EGestion(Format("Erreur de connexion à la base %s !", emplacement));
  FBase = std::move(base);
  FDossier = Dossier;
  FCabinet = Cabinet;
  {
    // The exercise start comes from the commons, not from the database just opened; a dossier
    // without a row there is noted as 0.
    std::unique_ptr<TKELQuery> q = KELBdd::CreerRequete(
        "DB_C_COMMUN", "SELECT DOS_DEB_EX0 FROM DOSSIER WHERE CAB_CODE = " + Jet().Texte(Cabinet) + " AND DOS_CODE = " + Jet().Texte(Dossier));
    FDebuts[Dossier] = q->Eof() ? TDateTime(0) : DateChamp(*q, "DOS_DEB_EX0");
  }
  try {
    // A probe whose rows don't matter: if NOTES_COMPTE can't be queried it throws, which leaves
    // the dossier open but marks its notes as unusable.
    KELBdd::CreerRequete(AliasCompteReciproque, "SELECT CPT_CODE FROM NOTES_COMPTE WHERE NC_CODE = -1");
    FNotesAJour = true;
  } catch (const std::exception&) {
    FNotesAJour = false;
  }
}

TDateTime TDossierParallele::DebutExercice(const std::string& Dossier) const {
  const auto it = FDebuts.find(Dossier);
  return it == FDebuts.end() ? TDateTime(0) : it->second;
}

std::string EmplacementDossierParallele(const std::string& Cabinet, const std::string& Dossier) {
  return CheminBaseFichier("D_COMPTA.MDB", Cabinet, Dossier);
}

std::vector<std::string> CabinetsParallelesOfferts(const std::string& ColCode) {
  std::vector<std::string> cabinets;
  std::unique_ptr<TKELQuery> q = KELBdd::CreerRequete("DB_C_COMMUN", "SELECT CAB_CODE FROM CABINET ORDER BY CAB_CODE");
  for (q->First(); !q->Eof(); q->Next()) {
    const std::string cab = Texte(*q, "CAB_CODE");
    // The firm-level profile is the row without a dossier code, stored as an empty string or as
    // NULL. Without such a row the firm isn't offered.
    std::unique_ptr<TKELQuery> s = KELBdd::CreerRequete(
        "DB_C_COMMUN", "SELECT SECU_CODE FROM DOSSIER_COLLABORATEUR_SECURITE WHERE COL_CODE = " + Jet().Texte(ColCode) +
                           " AND CAB_CODE = " + Jet().Texte(cab) + " AND (DOS_CODE = \"\" OR DOS_CODE IS NULL)");
    if (s->Eof()) continue;
    if (UpperCase(Texte(*s, "SECU_CODE")) == "RIEN") continue;
    cabinets.push_back(cab);
  }
  std::sort(cabinets.begin(), cabinets.end());
  return cabinets;
}

std::vector<TDossierOffert> DossiersParallelesOfferts(const std::string& ColCode, const std::string& Cabinet, bool Tous,
                                                      const std::string& Recherche) {
  const std::string cabinet = Cabinet.empty() ? CodeCabinetEnCours() : Cabinet;
  const std::string ouvert = CodeDossierEnCours();
  const TDateTime revision = DateRevision();
  const std::string cherche = UpperCase(Trim(Recherche));
  std::vector<TDossierOffert> dossiers;
  std::unique_ptr<TKELQuery> q = KELBdd::CreerRequete(
      "DB_C_COMMUN", "SELECT DOS_CODE, DOS_TITRE, DOS_RS, DOS_PRENOM, CAB_CODE, DOS_APPLI, DOS_BLOQUE, DOS_DAT_SORTIE FROM DOSSIER "
                     "WHERE CAB_CODE = " + Jet().Texte(cabinet) + " ORDER BY DOS_CODE");
  for (q->First(); !q->Eof(); q->Next()) {
    TDossierOffert d;
    d.Code = Texte(*q, "DOS_CODE");
    d.Cabinet = Texte(*q, "CAB_CODE");
    // The firm is compared too, so another firm's dossier with the same code as the open one stays
    // in the list.
    if (cabinet == CodeCabinetEnCours() && d.Code == ouvert) continue;
    if (Texte(*q, "DOS_APPLI").find('C') == std::string::npos) continue;
    if (!Tous) {
      if (!q->FieldByName("DOS_BLOQUE").IsNull() && q->FieldByName("DOS_BLOQUE").AsInteger() == 2) continue;
      const TDateTime sortie = DateChamp(*q, "DOS_DAT_SORTIE");
      // A leaving date of 0 means none. A dossier leaving on the revision date itself is dropped;
      // one leaving the day after is kept.
      if (sortie != 0 && !(sortie > revision)) continue;
    }
    // The search runs on this joined name, so "sarl dur" finds title "SARL" with name "Durand".
    d.RSDOS = Trim(Texte(*q, "DOS_TITRE") + " " + Texte(*q, "DOS_RS") + " " + Texte(*q, "DOS_PRENOM"));
    if (!cherche.empty() && UpperCase(d.RSDOS).find(cherche) == std::string::npos) continue;
    if (!AutoriserFonctionCabinet(ColCode, "TOUV", d.Code, cabinet)) continue;
    // AutoriserAccesDossier receives no firm, so it is asked only for dossiers of the open firm.
    if (cabinet == CodeCabinetEnCours() && !AutoriserAccesDossier(ColCode, d.Code)) continue;
    dossiers.push_back(std::move(d));
  }
  return dossiers;
}

std::string RefusDossierChoisi(const std::string& Cabinet, const std::string& Dossier) {
  if (!Dossier.empty() && BaseExiste("D_COMPTA.MDB", Cabinet, Dossier)) return {};
  return "Le dossier sélectionné n'est pas ou plus présent !";
}

std::string FiltreComptesParalleles(const std::string& ColCode, const std::string& Dossier, const std::string& Cabinet) {
  std::string filtre = FiltreComptesNonCollectifs;
  // Without the right the result is "CPT_COL = FAUX AND ((CPT_CATEG = 'C') OR (CPT_CATEG = 'F'))";
  // the outer parentheses keep the OR from letting collective accounts back in.
  if (!AutoriserFonctionCabinet(ColCode, "CPCC", Dossier, Cabinet))
    filtre += " AND ((CPT_CATEG = 'C') OR (CPT_CATEG = 'F'))";
  return filtre;
}

bool DroitDossierParallele(const std::string& ColCode, const std::string& Dossier, const std::string& Cabinet) {
  return AutoriserFonctionCabinet(ColCode, "TOUV", Dossier, Cabinet);
}

}  // namespace kel
