// The dossier's balance archives by exercise (see GestionArchivage.h).
#include "revision/controls/GestionArchivage.h"

#include <exception>
#include <memory>

#include "data/KELBdd.h"
#include "data/TTransactionEcriture.h"
#include "data/U_KELDAL.h"
#include "data/U_KELQuery.h"
#include "dossier/DataModuleBDDCompta.h"
#include "dossier/MajBalance.h"
#include "dossier/context/ContexteDossier.h"
#include "foundation/Conversions.h"
#include "foundation/Format.h"
#include "foundation/KELChaine.h"
#include "foundation/log/EGestion.h"
#include "foundation/log/U_KELException.h"

namespace kel {

namespace {

// Lists the exercises and their archived months, then deletes the months chosen. An archive row
// carries only a month and a year, so the list queries turn both sides of each comparison into the
// first day of the month with DATESERIAL. The position of an item in ExercicesArchivage is the
// number ArchivesExercice expects, and the months it returns are what SupprimerArchives takes. A
// deletion ends with a balance rebuild, which runs after the commit.
std::string MoisSerie(TDateTime D) {
  int a = 0, m = 0, j = 0;
  DecodeDate(D, a, m, j);
  return Format("DATESERIAL(%d, %d, 1)", a, m);
}

// A null parameter comes back as 0, which ExercicesArchivage reads as an unknown exercise.
TDateTime ParametreDate(const std::string& Champ) {
  TField& f = DataModuleBDDCompta().TablePARAMETRE()->FieldByName(Champ);
  return f.IsNull() ? 0 : f.AsDateTime();
}

}  // namespace

std::vector<std::string> ExercicesArchivage() {
  std::vector<std::string> items{"N/N+1"};
  TField& histo = DataModuleBDDCompta().TablePARAMETRE()->FieldByName("PAR_ARCH_HISTO");
  int32_t garde = 0;
  // A null or non-numeric setting counts as 0, leaving "N/N+1" alone in the list.
  if (histo.IsNull() || !TryStrToInt(Trim(histo.AsString()), garde)) garde = 0;
  // At most nine earlier exercises are offered. With a setting of 3 and PAR_DEB_EX3 null, the list
  // is "N/N+1", "N-1", "N-2".
  for (int32_t i = 1; i <= garde && i <= 9; ++i) {
    if (ParametreDate(Format("PAR_DEB_EX%d", i)) == 0) break;
    items.push_back(Format("N-%d", i));
  }
  return items;
}

std::vector<TMoisArchive> ArchivesExercice(int32_t Exercice) {
  std::string requete;
  // With calendar exercises and N = 2024, item 0 starts at January 2024 and has no upper bound,
  // while item 1 gives January to November 2023. The <> test matters when an exercise starts in
  // the very month the one before it ended, for example on 16 March after an end on 15 March.
  if (Exercice == 0)
    requete = "SELECT ARC_MOIS, ARC_ANNEE FROM ARCHIVAGE GROUP BY ARC_MOIS, ARC_ANNEE HAVING (DATESERIAL(ARC_ANNEE, ARC_MOIS, 1) >= " +
              MoisSerie(DebutExercice()) + ") AND (DATESERIAL(ARC_ANNEE, ARC_MOIS, 1) <> " + MoisSerie(FinExerciceNMoins(1)) +
              ") ORDER BY ARC_ANNEE, ARC_MOIS";
  else
    requete = "SELECT ARC_MOIS, ARC_ANNEE FROM ARCHIVAGE GROUP BY ARC_MOIS, ARC_ANNEE HAVING ((DATESERIAL(ARC_ANNEE, ARC_MOIS, 1) >= " +
              MoisSerie(DebutExerciceNMoins(Exercice)) + ") AND (DATESERIAL(ARC_ANNEE, ARC_MOIS, 1) < " +
              MoisSerie(FinExerciceNMoins(Exercice)) + ")) AND (DATESERIAL(ARC_ANNEE, ARC_MOIS, 1) <> " +
              MoisSerie(FinExerciceNMoins(Exercice + 1)) + ") ORDER BY ARC_ANNEE, ARC_MOIS";
  std::vector<TMoisArchive> mois;
  for (std::unique_ptr<TKELQuery> q = KELBdd::CreerRequete("DB_D_COMPTA", requete); !q->Eof(); q->Next())
    mois.push_back({q->FieldByName("ARC_MOIS").AsInteger(), q->FieldByName("ARC_ANNEE").AsInteger()});
  return mois;
}

bool SupprimerArchives(const std::vector<TMoisArchive>& Selection) {
  // This also protects the call to front() below, which needs at least one element.
  if (Selection.empty()) return false;
  TKELDataBase& base = DataModuleBDDCompta().DatabaseD_COMPTA();
  // Declared outside the try so that the handler can name the month reached; it points into
  // Selection and owns nothing.
  const TMoisArchive* enCours = &Selection.front();
  try {
    TTransactionEcriture transaction(base);
    for (const TMoisArchive& m : Selection) {
      enCours = &m;
      KELBdd::ExecuterSQL(base, Format("DELETE * FROM ARCHIVAGE WHERE ((ARC_MOIS = %d) AND (ARC_ANNEE = %d))", m.Mois, m.Annee));
      KELBdd::ExecuterSQL(base, Format("DELETE * FROM ARCHIVAGE_ANALYTIQUE WHERE ((ARC_ANA_MOIS = %d) AND (ARC_ANA_ANNEE = %d))",
                                       m.Mois, m.Annee));
    }
    // From here the deletions stand: an exception from the refresh or the rebuild below is outside
    // the try and does not bring the months back.
    transaction.Valider();
  } catch (const std::exception&) {
    // The transaction is undone: no month of the selection is deleted.
    throw EGestion(Format("Erreur survenue pendant la suppression de l'archivage du mois de %d/%d", enCours->Mois, enCours->Annee));
  }
  if (TKELTable* archives = DataModuleBDDCompta().TableARCHIVAGE()) KELBdd::RafraichirTables({archives});
  // A registered CreerBalance service takes precedence; without one the rebuild is run directly.
  if (const TServicesCompta services = ServicesComptaEnCours(); services.CreerBalance)
    services.CreerBalance();
  else
    TMajBalance().CreerBalance();
  return true;
}

}  // namespace kel
