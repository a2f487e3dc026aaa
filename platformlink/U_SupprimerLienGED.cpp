/*
 * Clears document references in bulk, table by table, for the applications found in the given set.
 * Both public methods copy the set into ListeAppliEnCours and then run their work from a lambda
 * under the wait window; the lambda reads that member, so the copy has to come before Executer.
 * The statements give the same end state when repeated, so a run that stopped halfway can be
 * started again.
 */
#include "platformlink/U_SupprimerLienGED.h"

#include "data/sql/KELSQL.h"
#include "ui/TAttente.h"

namespace kel {

namespace {

// There is no Where clause: every row of the table is written, whether or not it holds a link.
void ViderColonneLienGED(const char* Base, const char* Table, const char* Colonne) {
  KELQueryBuilder::Update()->Table(Table)->ColumnSetValue(Colonne, Variant(std::string()))->Executer(Base);
}
// For the columns that hold a bare document identifier, where -1 means no document.
void AnnulerIdentifiantGED(const char* Base, const char* Table, const char* Colonne) {
  KELQueryBuilder::Update()->Table(Table)->ColumnSetValue(Colonne, Variant(-1))->Executer(Base);
}

void SupprimerLiensGEDApplis(const TAppli& Applis) {
  if (Applis.count(aCompta)) {
    ViderColonneLienGED("DB_D_COMPTA", "ECRITURE", "ECR_GED");
    ViderColonneLienGED("DB_D_COMPTA", "LIGNE_ECRITURE", "LE_GED");
    ViderColonneLienGED("DB_D_COMPTA", "HISTO_ECRITURE", "HE_GED");
    ViderColonneLienGED("DB_D_COMPTA", "HISTO_LIGNE_ECRITURE", "HLE_GED");
    AnnulerIdentifiantGED("DB_D_COMPTA", "CERFA_TVA", "CT_DAA_ID");
    // One identifier other than -1 is enough to delete the row: (-1, 12) goes, (-1, -1) stays.
    KELQueryBuilder::Delete()
        ->From("CORRESP_MODELES_CYCLES")
        ->Where("DAA_ID_MODELE")
        ->Different(-1)
        ->Or("DAA_ID_DOCUMENT")
        ->Different(-1)
        ->Executer("DB_D_COMPTA");
    // Rows with a DAA_ID of 0 or -1 point to no document and are kept, here and in DOCUMENT_CYCLE.
    KELQueryBuilder::Delete()->From("DOCUMENT_COMPTE")->Where("DAA_ID")->Greater(0)->Executer("DB_D_COMPTA");
    KELQueryBuilder::Delete()->From("DOCUMENT_CYCLE")->Where("DAA_ID")->Greater(0)->Executer("DB_D_COMPTA");
    AnnulerIdentifiantGED("DB_D_COMPTA", "RELEVE_BQ", "DAA_ID");
  }
  if (Applis.count(aImmo)) AnnulerIdentifiantGED("DB_D_IMMO", "IMMOBILISATIONS", "IM_DAA_ID");
  if (Applis.count(aORI)) {
    // Each pair is the table, then its identifier column, whose name varies from table to table.
    static const char* const Tables[][2] = {{"ABO_REPART", "DAA_ID"},         {"CREANCE", "DAA_ID"},
                                            {"CREDIT_BAIL", "CB_DAA_ID"},     {"EMPRUNT", "EMP_DAA_ID"},
                                            {"PARAM_CHARG_SOCIALES", "DAA_ID"}, {"RAP_DADS", "DAA_ID"},
                                            {"SUB_EQUIP", "DAA_ID"},          {"TRANSFERT_CHARGE", "DAA_ID"},
                                            {"VMP", "DAA_ID"}};
    for (const auto& t : Tables) AnnulerIdentifiantGED("DB_D_REVISION", t[0], t[1]);
    ViderColonneLienGED("DB_D_REVISION", "FAC_ECRITURE", "FAC_GED");
  }
}

}  // namespace

void TSupprimerLienGED::SupprimerLienGED(const TAppli& ListeAppli) {
  ListeAppliEnCours = ListeAppli;
  TAttente attente;
  attente.SetTitre("Patientez...");
  attente.SetTexte("Suppression des liens GED en cours...");
  attente.SurTraitement = [this](TAttente*) { SupprimerLiensGEDApplis(ListeAppliEnCours); };
  attente.Executer();
}

void TSupprimerLienGED::SupprimerLienGEDHisto(const TAppli& ListeAppli) {
  ListeAppliEnCours = ListeAppli;
  TAttente attente;
  attente.SetTitre("");
  attente.SetTexte("Suppression des liens GED Historique en cours... ");
  attente.SurTraitement = [this](TAttente*) {
    // Without accounting in the set the window still opens, but no statement runs.
    if (!ListeAppliEnCours.count(aCompta)) return;
    ViderColonneLienGED("DB_D_COMPTA", "HISTO_ECRITURE", "HE_GED");
    ViderColonneLienGED("DB_D_COMPTA", "HISTO_LIGNE_ECRITURE", "HLE_GED");
  };
  attente.Executer();
}

}  // namespace kel
