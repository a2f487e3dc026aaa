// The monthly archive of the analytic totals (see the header).
#include "accounting/analytic/ArchivageAnalytique.h"

#include "data/KELBdd.h"
#include "data/U_KELDAL.h"
#include "data/U_KELQuery.h"
#include "data/relations/TBlocEcriture.h"
#include "dossier/DataModuleBDDCompta.h"
#include "dossier/context/ContexteDossier.h"
#include "foundation/Conversions.h"
#include "foundation/Format.h"
#include "foundation/KELValSQL.h"
#include "ui/TAttente.h"

namespace kel {

namespace {
// Sums the analytic split lines dated within the archive window by section triple and account, and
// stores the result as one month of ARCHIVAGE_ANALYTIQUE. The constructor only splits the date
// into the month and year that stamp the rows. Totaux runs the grouped query on first use and
// keeps it in FTotaux; NombreEnreg counts that result and MettreAJourTable walks it, so both work
// on the same rows.
constexpr const char* AliasArchive = "DB_D_COMPTA";
}

TArchivageAnalytique::TArchivageAnalytique(TDateTime DateArch) : FDateArch(DateArch) {
  int annee = 0, mois = 0, jour = 0;
  DecodeDate(DateArch, annee, mois, jour);
  FAnnee = static_cast<uint16_t>(annee);
  FMois = static_cast<uint16_t>(mois);
}

TArchivageAnalytique::~TArchivageAnalytique() = default;

TKELQuery& TArchivageAnalytique::Totaux() {
  if (FTotaux) return *FTotaux;
  const TDateTime fin = FinExercice();
  // A date past the exercise sums only the days after its end. With an exercise ending 31 December
  // 2023, archiving 29 February 2024 covers 1 January to 29 February 2024, while archiving 30 June
  // 2023 starts at the exercise's first day.
  const TDateTime debut = FDateArch > fin ? fin + 1 : DebutExercice();
  int da = 0, dm = 0, dj = 0, fa = 0, fm = 0, fj = 0;
  DecodeDate(debut, da, dm, dj);
  DecodeDate(FDateArch, fa, fm, fj);
  FTotaux = KELBdd::CreerRequete(
      AliasArchive,
      Format("SELECT ANALYTIQUE.ANA_N1, ANALYTIQUE.ANA_N2, ANALYTIQUE.ANA_N3, SUM(ANALYTIQUE.ANA_DEB_PIV) AS "
             "SommeDeANA_DEB_PIV, SUM(ANALYTIQUE.ANA_CRE_PIV) AS SommeDeANA_CRE_PIV, LIGNE_ECRITURE.CPT_CODE FROM "
             "ECRITURE INNER JOIN (LIGNE_ECRITURE INNER JOIN ANALYTIQUE ON LIGNE_ECRITURE.LE_CODE = "
             "ANALYTIQUE.LE_CODE) ON ECRITURE.ECR_CODE = LIGNE_ECRITURE.ECR_CODE WHERE (DATESERIAL(ECR_ANNEE, "
             "ECR_MOIS, LE_JOUR) >= DATESERIAL(%d, %d, %d)) AND (DATESERIAL(ECR_ANNEE, ECR_MOIS, LE_JOUR) <= "
             "DATESERIAL(%d, %d, %d)) GROUP BY ANALYTIQUE.ANA_N1, ANALYTIQUE.ANA_N2, ANALYTIQUE.ANA_N3, "
             "LIGNE_ECRITURE.CPT_CODE;",
             da, dm, dj, fa, fm, fj));
  return *FTotaux;
}

int32_t TArchivageAnalytique::NombreEnreg() { return Totaux().RecordCount(); }

void TArchivageAnalytique::MettreAJourTable(TAttente* Attente) {
  TKELQuery& q = Totaux();
  // The query is kept between calls, so it is rewound here in case an earlier call left it at its
  // end.
  q.First();
  // Leaving before the DELETE means that a window without totals does not touch the rows already
  // archived for the month.
  if (q.Eof()) return;
  const KELValSQL& jet = KELValSQLJet::Instance();
  // Opened before the DELETE and ended after the last INSERT, so that removing the old rows and
  // writing the new ones belong to one block.
  TBlocEcriture bloc = TBlocEcriture::SurBase(DataModuleBDDCompta().DatabaseD_COMPTA(), true);
  KELBdd::ExecuterSQL(AliasArchive, Format("DELETE * FROM ARCHIVAGE_ANALYTIQUE WHERE (ARC_ANA_MOIS = %d) AND "
                                           "(ARC_ANA_ANNEE = %d)",
                                           static_cast<int>(FMois), static_cast<int>(FAnnee)));
  for (; !q.Eof(); q.Next()) {
    if (Attente != nullptr) Attente->SetPosition(Attente->Position() + 1);
    KELBdd::ExecuterSQL(
        AliasArchive,
        Format("INSERT INTO ARCHIVAGE_ANALYTIQUE (ARC_ANA_MOIS, ARC_ANA_ANNEE, ANA_N1, ANA_N2, ANA_N3, CPT_CODE, "
               "ARC_ANA_DEB, ARC_ANA_CRE) VALUES (%d, %d, %s, %s, %s, %s, %s, %s)",
               static_cast<int>(FMois), static_cast<int>(FAnnee), jet.Texte(q.FieldByName("ANA_N1").AsString()),
               jet.Texte(q.FieldByName("ANA_N2").AsString()), jet.Texte(q.FieldByName("ANA_N3").AsString()),
               jet.Texte(q.FieldByName("CPT_CODE").AsString()),
               KELValSQL::Monnaie(q.FieldByName("SommeDeANA_DEB_PIV").AsCurrency()),
               KELValSQL::Monnaie(q.FieldByName("SommeDeANA_CRE_PIV").AsCurrency())));
  }
  bloc.Terminer();
}

}  // namespace kel
