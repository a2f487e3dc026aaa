/*
 * Checks the user's two erase choices, deletes the chosen entries and then brings the dossier's
 * tables and balance back in line. EffacerDonnees runs its refusals before the first deletion, so
 * a false result leaves the entries untouched. Its flags stay readable afterwards, until Preparer
 * resets them or another run sets them again.
 */
#include "integration/generique/U_EffacementGenerique.h"

#include <vector>

#include "data/KELBdd.h"
#include "data/U_KELQuery.h"
#include "data/U_KELTable.h"
#include "data/relations/KELRelationsCompta.h"
#include "dossier/ConnexionUtilisateur.h"
#include "dossier/DataModuleBDDCompta.h"
#include "dossier/MajBalance.h"
#include "dossier/context/ContexteDossier.h"
#include "foundation/Conversions.h"
#include "foundation/Format.h"
#include "foundation/KelMessageDlg.h"

namespace kel {

void ReconstruireBalanceDossier() {
  // An installed service replaces the built-in rebuild altogether.
  if (const TServicesCompta services = ServicesComptaEnCours(); services.CreerBalance) {
    services.CreerBalance();
    return;
  }
  TMajBalance balance("DB_D_COMPTA");
  balance.CreerBalance();
}

void TEffacementGenerique::Preparer() {
  FEffacerAnteriorite = false;
  FRienEffacer = false;
}

bool TEffacementGenerique::EffacerDonnees() {
  if (ChoixN == Aucun || ChoixAnterieurs == Aucun) {
    KelMessageDlg::Afficher(MessageParametres, mtInformation, mbOKSeul);
    return false;
  }
  // Other connected users block the erase of the current entries alone, and silent mode does not
  // lift this check.
  if (ChoixN == Effacer && TConnexionDossier::VerifierUtilisateursConnectes(true, true, CodeCabinetEnCours(),
                                                                             CodeDossierEnCours(), false, false))
    return false;
  if (!FModeSilencieux) {
    // Both checks whatever is erased: the import itself writes into a closed or validated exercise.
    if (DebutExercice() <= DateEditionDefinitive() &&
        KelMessageDlg::Afficher(MessageEditionDefinitive, mtWarning, mbYesNo) != mrYes)
      return false;
    if (EcrituresValideesPresentes() && KelMessageDlg::Afficher(MessageEcrituresValidees, mtWarning, mbYesNo) != mrYes)
      return false;
  }
  if (ChoixN == Effacer) KELRelationsCompta::SupprimerEcritureNNp1(false);
  FEffacerAnteriorite = ChoixAnterieurs == Effacer;
  if (FEffacerAnteriorite) KELRelationsCompta::SupprimerEcritureHisto(true);
  // True when both choices keep the data, which spares the balance rebuild below.
  FRienEffacer = ChoixN == NePasEffacer && ChoixAnterieurs == NePasEffacer;

  TDataModuleBDDCompta& compta = DataModuleBDDCompta();
  std::vector<TKELTable*> tables;
  for (TKELTable* t : {compta.TableECRITURE(), compta.TableARCHIVAGE(), compta.TableBALANCE()})
    if (t != nullptr) tables.push_back(t);
  KELBdd::RafraichirTables(tables);
  compta.MAJParametres();
  if (!FRienEffacer) ReconstruireBalanceDossier();
  return true;
}

bool TEffacementGenerique::EcrituresValideesPresentes() {
  int anDeb = 0, moisDeb = 0, jourDeb = 0, anFin = 0, moisFin = 0, jourFin = 0;
  DecodeDate(DebutExercice(), anDeb, moisDeb, jourDeb);
  DecodeDate(FinExercice(), anFin, moisFin, jourFin);
  // The end bound is moved one year on to cover N+1: an exercise ending 31/12/2024 is searched up
  // to 31/12/2025.
  const std::string requete = Format(
      "SELECT DISTINCT DateSerial([ECR_ANNEE],[ECR_MOIS],[LE_JOUR]) AS DATE_ECR, ECR_DATE_VAL FROM ECRITURE INNER "
      "JOIN LIGNE_ECRITURE ON ECRITURE.ECR_CODE = LIGNE_ECRITURE.ECR_CODE WHERE "
      "(DateSerial([ECR_ANNEE],[ECR_MOIS],[LE_JOUR]) >= DateSerial(%d, %d, %d)) AND "
      "(DateSerial([ECR_ANNEE],[ECR_MOIS],[LE_JOUR]) <= DateSerial(%d, %d, %d))",
      anDeb, moisDeb, jourDeb, anFin + 1, moisFin, jourFin);
  std::unique_ptr<TKELQuery> lignes = KELBdd::CreerRequete("DB_D_COMPTA", requete);
  // Stops at the first line with a nonzero validation date.
  for (; !lignes->Eof(); lignes->Next())
    if (lignes->FieldByName("ECR_DATE_VAL").AsDateTime() != 0) return true;
  return false;
}

}  // namespace kel
