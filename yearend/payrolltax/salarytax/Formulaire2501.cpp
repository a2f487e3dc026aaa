// The instalment declaration 2501 (see Formulaire2501.h).
#include "yearend/payrolltax/salarytax/Formulaire2501.h"

#include <cmath>
#include <memory>

#include "data/KELBdd.h"
#include "data/U_KELQuery.h"
#include "dossier/context/ContexteDossier.h"
#include "entries/engine/SuppressionEcriture.h"
#include "foundation/Conversions.h"
#include "foundation/Format.h"
#include "foundation/KELFormater.h"
#include "foundation/KELValSQL.h"
#include "foundation/KelMessageDlg.h"
#include "reports/LiaisonExcel.h"
#include "yearend/framework/UtilsORI.h"
#include "yearend/payrolltax/salarytax/DatamoduleTS.h"
#include "yearend/payrolltax/salarytax/DeclarationsTS.h"

namespace kel {

namespace {

const char* const Base2501 = "DB_D_REVISION";

std::string Montant2501(Currency C) { return KELValSQL::Monnaie(C); }
Currency Monnaie2501(double V) { return Currency::DepuisDouble(V); }

// A null column reads as an empty text, so callers can trim, join or write the result without
// testing for null themselves.
std::string Champ2501(TKELQuery& Q, const char* Colonne) {
  return Q.FieldByName(Colonne).IsNull() ? std::string() : Q.FieldByName(Colonne).AsString();
}

// The ledger row of the year and month is deleted.
void SupprimerLigneLedger(int32_t Annee, int32_t Mois) {
  // Generer2501 runs this just before it records a period again, and Supprimer runs it as the last
  // write of a deletion. Without it, a regenerated period would have two rows for the same year
  // and month.
  KELBdd::ExecuterSQL(Base2501, Format("DELETE FROM TS_TAXE_DOSSIER WHERE TTD_HIST_DOS_ANNEE = %d AND TTD_MOIS = %d", Annee, Mois));
}

}  // namespace

// Both month bounds are included: Debut 1 and Fin 3 cover a first quarter. The inner join keeps
// only salaries whose establishment belongs to the year.
Currency SalairesPeriodeTS(int32_t Annee, int32_t Debut, int32_t Fin) {
  // The salaries are text columns: summed here on their exact amounts.
  std::unique_ptr<TKELQuery> q = KELBdd::CreerRequete(
      Base2501, Format("SELECT TTS_HIST_SAL_SALAIRE FROM TS_TAXE_SALARIE INNER JOIN TS_TAXE_ETABLISSEMENT ON TS_TAXE_SALARIE.TTE_CODE = "
                   "TS_TAXE_ETABLISSEMENT.TTE_CODE WHERE TTS_HIST_SAL_MOIS >= %d AND TTS_HIST_SAL_MOIS <= %d AND TTE_ANNEE = %d",
                   Debut, Fin, Annee));
  // Starts at zero, so a period without rows returns Currency(), the value ControlerGenerationTS
  // tests to ask its question.
  Currency total;
  for (q->First(); !q->Eof(); q->Next()) total += ts::MontantTexte(Champ2501(*q, "TTS_HIST_SAL_SALAIRE"));
  return total;
}

// The subtraction is made on exact amounts and rounded once: 1200.40 due less 200.20 of excess and
// 100 of credit gives 900.20, stored as 900. Rounding each box first could give a different euro.
Currency Declare2501TS(const std::string& Prefixe) {
  const Currency v = ValeurBoiteTS("2501", Prefixe + "_MT_TAXE_DUE") - ValeurBoiteTS("2501", Prefixe + "_REPORT") -
                     ValeurBoiteTS("2501", Prefixe + "_REPORT_CI");
  return Currency::DepuisEntier(KELFormater::Arrondi(v));
}

// The office and the firm are looked up independently: when one is not found its boxes are simply
// not written, and the activity code is written in either case. Only the signature date carries
// the prefix D; the other codes are the same for every due date of a form.
void RenseignerAdressesTS(const std::string& Formulaire, const std::string& D, bool DateSignature) {
  // The tax office the dossier files with.
  std::unique_ptr<TKELQuery> p = KELBdd::CreerRequete("DB_D_COMPTA", "SELECT PAR_ID_CDI FROM PARAMETRE");
  if (!p->Eof() && !p->FieldByName("PAR_ID_CDI").IsNull()) {
    // The last argument false leaves the query closed so that CODE can be bound before Open(); the
    // parameterless query above is read without an explicit Open().
    std::unique_ptr<TKELQuery> q = KELBdd::CreerRequete(
        "DB_C_COMPTA", "SELECT DEST_LIB, DEST_NUM_VOIE, DEST_NOM_VOIE, DEST_CPLT, DEST_CP, DEST_VILLE FROM DESTINATAIRE WHERE DEST_CODE = :CODE",
        false);
    q->ParamByName("CODE").SetAsString(Trim(p->FieldByName("PAR_ID_CDI").AsString()));
    q->Open();
    if (!q->Eof()) {
      EcrireValeurDeclaration("DECL_ADR1", "TS_TEXTE", Formulaire, Champ2501(*q, "DEST_LIB"));
      // The outer Trim removes the joining space when the number or the street is missing: an
      // empty number and "rue Haute" give "rue Haute".
      EcrireValeurDeclaration("DECL_COMPL", "TS_TEXTE", Formulaire,
                              Trim(Trim(Champ2501(*q, "DEST_NUM_VOIE")) + " " + Trim(Champ2501(*q, "DEST_NOM_VOIE"))));
      EcrireValeurDeclaration("DECL_ADR2", "TS_TEXTE", Formulaire, Champ2501(*q, "DEST_CPLT"));
      EcrireValeurDeclaration("DECL_CP", "TS_TEXTE", Formulaire, Champ2501(*q, "DEST_CP"));
      EcrireValeurDeclaration("DECL_ADR3", "TS_TEXTE", Formulaire, Champ2501(*q, "DEST_VILLE"));
    }
  }
  // The firm.
  std::unique_ptr<TKELQuery> c =
      KELBdd::CreerRequete("DB_C_COMMUN", "SELECT CAB_TEL, CAB_ADR_EMAIL FROM CABINET WHERE CAB_CODE = :CAB", false);
  c->ParamByName("CAB").SetAsString(CodeCabinetEnCours());
  c->Open();
  if (!c->Eof()) {
    // floor drops the time of day, the fraction of a TDateTime, and keeps the date.
    if (DateSignature) EcrireValeurDeclaration(D + "_RP_DATE_SIGNATURE", "TS_TEXTE", Formulaire, TexteDateTS(std::floor(Now())));
    EcrireValeurDeclaration("NUM_TEL", "TS_TEXTE", Formulaire, Champ2501(*c, "CAB_TEL"));
    EcrireValeurDeclaration("ADR_EMAIL", "TS_TEXTE", Formulaire, Champ2501(*c, "CAB_ADR_EMAIL"));
  }
  EcrireValeurDeclaration("SECTEUR", "TS_TEXTE", Formulaire, TDeclarationsTS::CodeNAF());
}

bool ConfirmerEcrasementTS() {
  return KelMessageDlg::Afficher("Voulez-vous déclarer la taxe sur les salaires pour la période sélectionnée ?\r\nAttention : La taxe "
                                 "déclarée sur la période sélectionnée sera écrasée.",
                                 mtWarning, mbOKCancel) == mrOk;
}

// Writes nothing to the ledger or the boxes, so callers run it before their first deletion and a
// refusal leaves the recorded period as it was.
bool ControlerGenerationTS(TDatamoduleTS& Donnees, TCalculTaxeSalaires& Calcul, int32_t Annee, int32_t Debut, int32_t Fin,
                           const char* NonAssujetti, bool& NonAssujettiAnnee) {
  // Set before the first return, so the caller's flag has a defined value even when the checks
  // stop early.
  NonAssujettiAnnee = false;
  // A true result here means the parameters stop the generation, the reverse of this function's
  // own result.
  if (Donnees.VerifSaisieParametres(Annee)) return false;
  if (SalairesPeriodeTS(Annee, Debut, Fin) == Currency() &&
      KelMessageDlg::Afficher("Aucun salaire n'a été saisi pour cette période, voulez-vous continuer ?", mtConfirmation, mbYesNo) != mrYes)
    return false;
  double avant = 0;
  Calcul.PourcentageImpositionSecteur(SectPc, Annee, avant);
  // The bound is included: 10 sets the flag, 10.01 does not. The flag does not stop the
  // generation; it makes the callers record a row with zero tax instead of the computed amounts.
  NonAssujettiAnnee = avant <= 10;
  if (NonAssujettiAnnee)
    KelMessageDlg::Afficher(std::string("Attention, le pourcentage d'imposition général est\r\n inférieur à 10%, ") + NonAssujetti +
                                " à la taxe sur les salaires (" + KELFormater::Nombre(Monnaie2501(avant), ktcMonnetaire) + "%).",
                            mtInformation, mbOKSeul);
  return true;
}

bool EcritureValideeTS(const std::string& Reference) {
  if (!EcritureORIValidee(Reference, false)) return false;
  KelMessageDlg::Afficher("L'écriture correspondante est validée.\r\nLes éléments de cette période (génération, déclaration, écritures...) ne "
                          "peuvent être supprimés.",
                          mtWarning, mbOKSeul);
  return true;
}

// Answering no keeps the entry but does not stop the caller, which carries on deleting the
// declaration.
void SupprimerEcritureDeclarationTS(const std::string& Reference) {
  if (TDeclarationsTS::EcritureExiste(Reference) &&
      KelMessageDlg::Afficher("Voulez-vous supprimer l'écriture correspondante ?", mtConfirmation, mbYesNo) == mrYes) {
    SupprimerEcrituresReference(Reference, false, true, false);
    // The entry is looked up again because the deletion call returns nothing that is used here;
    // success is announced only once the entry is really gone.
    if (!TDeclarationsTS::EcritureExiste(Reference)) KelMessageDlg::Afficher("L'écriture a été supprimée !", mtInformation, mbOKSeul);
  }
}

bool TFormulaire2501::Declarer(TRetourTaxeNetteDue& Resultat, bool& Editer) {
  Editer = false;
  // Month 0 means no row is selected, so there is nothing to overwrite. With row 3 selected,
  // choosing period 3 asks the question and choosing period 4 does not.
  if (FDeclarations.MoisSelectionne != 0 && FDeclarations.MoisSelectionne == FDeclarations.PeriodeSelectionnee() &&
      !ConfirmerEcrasementTS())
    return false;
  return Generer2501(Resultat, Editer);
}

bool TFormulaire2501::Generer2501(TRetourTaxeNetteDue& Resultat, bool& Editer) {
  Editer = false;
  const int32_t p = FDeclarations.PeriodeSelectionnee(), y = FDeclarations.fAnnee;
  TCalculTaxeSalaires calcul(FDonnees);
  int32_t debut = p, fin = p;
  // Both bounds start at the chosen period and are widened according to the rhythm, so that the
  // check for missing salaries covers the whole period and not just one month.
  TCalculTaxeSalaires::BornesPeriodes(p, FDeclarations.fRythmeDeclaration, debut, fin);
  bool nonAssujetti = false;
  if (!ControlerGenerationTS(FDonnees, calcul, y, debut, fin, "ce dossier n'est pas assujetti", nonAssujetti)) return false;
  // The old row goes before the engine runs and before the insert, so the calculation works on a
  // ledger without it. The insert takes its key from the result, which must name the same year and
  // month for the row to be a replacement.
  SupprimerLigneLedger(y, p);
  Resultat = calcul.CalculTaxeNetteDueDeclaree(y, p, FDeclarations.fRythmeDeclaration, false, false);
  const TRetourTaxeNetteDue& r = Resultat;
  const TDateTime echeance = FDeclarations.DateEcheance();
  const KELValSQL& sql = KELValSQLJet::Instance();
  // Only the key, the due date and a zero tax are recorded; the detail columns are left out of the
  // insert. A due date of 0 is stored as NULL, here and in the other branch.
  if (nonAssujetti) {
    KELBdd::ExecuterSQL(Base2501, Format("INSERT INTO TS_TAXE_DOSSIER (TTD_HIST_DOS_ANNEE, TTD_MOIS, TTD_ECHEANCE, TTD_TAXE_NETTE_DUE) VALUES (%d, %d, %s, 0)",
                                     r.rAnnee, r.rMois, echeance == 0 ? std::string("NULL") : sql.LaDate(echeance)));
  } else {
    const TRetourCERFA2502& c = r.rRecordRetourcERFA2502;
    // The four percentages go in as integers cut at the decimal point, not rounded: 45.75 is
    // stored as 45. The amounts keep their Currency text.
    KELBdd::ExecuterSQL(
        Base2501, Format("INSERT INTO TS_TAXE_DOSSIER (TTD_HIST_DOS_ANNEE, TTD_MOIS, TTD_ECHEANCE, TTD_TAXE_NETTE_DUE, TTD_DECOTE, TTD_FRANCHISE, "
                     "TTD_TAXE_BRUTE_L13, TTD_ABATTEMENT, TTD_POURS1, TTD_POURS2, TTD_POURS3, TTD_POURPC) VALUES (%d, %d, %s, %s, %s, %s, %s, %s, "
                     "%d, %d, %d, %d)",
                     r.rAnnee, r.rMois, echeance == 0 ? std::string("NULL") : sql.LaDate(echeance), Montant2501(r.rTaxeNetteDueDeclaree),
                     Montant2501(c.rDecote), Montant2501(c.rFranchiseDecl), Montant2501(c.rTaxeBruteL13Decl), Montant2501(c.rAbattement),
                     static_cast<int>(c.rPc1.PartieEntiere()), static_cast<int>(c.rPc2.PartieEntiere()),
                     static_cast<int>(c.rPc3.PartieEntiere()), static_cast<int>(c.rPcSecteurCommun.PartieEntiere())));
    // The boxes of a regenerated period are rebuilt from the new result.
    SupprimerBoitesTS("2501", TexteDateTS(echeance));
  }
  // PreparerDeclaration2501 works on MoisSelectionne, so the selection must move to the row just
  // written before the form is shown. In a regularisation the selection stays and Editer remains
  // false.
  if (!FDeclarations.EstRegularisation()) {
    FDeclarations.MoisSelectionne = r.rMois;
    Editer = true;
  }
  // The rows were written by direct SQL, so the data module's tables are refreshed to show them.
  FDonnees.RafraichirTablesDatamodule();
  return true;
}

// Boxes that already exist are left untouched, which keeps what was typed in them. They are
// rebuilt only after Generer2501 has deleted them, and Resultat is read only in that case.
TDeclaration2501 TFormulaire2501::PreparerDeclaration2501(const TRetourTaxeNetteDue& Resultat) {
  TDeclaration2501 d;
  const int32_t m = FDeclarations.MoisSelectionne, y = FDeclarations.fAnnee;
  d.Echeance = EcheanceMoisTS(y, m);
  d.Prefixe = TexteDateTS(d.Echeance);
  const std::string& D = d.Prefixe;
  d.Nouvelle = !FDeclarations.Declaration2501Existe(D);
  if (d.Nouvelle) {
    FDeclarations.CreerCodes2501("\\2501_P1.VRE", D);
    Currency credit;
    // The suffix starts at the slash before the year, so the day and month of the due date do not
    // matter. The credit stays at zero when the year's ledger is not filled in.
    if (FDeclarations.LedgerAnneeRenseigne()) credit = SommeBoitesSuffixeTS("2502", Format("/%d_CITS_REP", y));
    // -1 matches neither rhythm tested below, so without a settings row no credit box is written.
    int32_t rythme = -1;
    {
      std::unique_ptr<TKELQuery> q = KELBdd::CreerRequete(Base2501, "SELECT TS_PARAM_RYTHME_DECL FROM TS_PARAM");
      if (!q->Eof()) TryStrToInt(Trim(Champ2501(*q, "TS_PARAM_RYTHME_DECL")), rythme);
    }
    // The credit goes only on the first instalment of the year, due 15/02 for rhythm 0 and 15/04
    // for rhythm 1. Written on later ones too, Declare2501TS would deduct it several times.
    if ((rythme == 0 && D == Format("15/02/%d", y)) || (rythme == 1 && D == Format("15/04/%d", y)))
      EcrireValeurDeclaration(D + "_REPORT_CI", "TS_VALEUR", "2501", Montant2501(credit));
    EcrireValeurDeclaration(D + "_MT_TAXE_DUE", "TS_VALEUR", "2501", Montant2501(Resultat.rTaxeNetteDueDeclaree));
    const Currency excedent = SommeBoitesSuffixeTS("2502", Format("/%d_TAXE_REP", y));
    // The excess follows the same first-instalment rule, but tests the selected month and the
    // rhythm held by FDeclarations rather than the stored setting: month 3 when quarterly, month 1
    // when monthly.
    if ((FDeclarations.fRythmeDeclaration == rdTrimestrielle && m == 3) || (FDeclarations.fRythmeDeclaration == rdMensuelle && m == 1))
      EcrireValeurDeclaration(D + "_REPORT", "TS_VALEUR", "2501", Montant2501(excedent));
    RenseignerAdressesTS("2501", D, true);
    EcrireValeurDeclaration(D + "_DATE_RENVOIT", "TS_TEXTE", "2501", D);
    std::string periode;
    TDeclarationsTS::IndexToPeriode(m, FDeclarations.fRythmeDeclaration, periode);
    EcrireValeurDeclaration(D + "_PER1", "TS_TEXTE", "2501", periode + " " + std::to_string(y));
    EcrireValeurDeclaration(D + "_PDE_TAXE", "TS_TEXTE", "2501", periode);
  }
  // Filled in for existing boxes as well, so an earlier declaration can be previewed again.
  d.Chemin = TDeclarationsTS::CheminEtat(std::to_string(MillesimeEtats("2501_P1")), "2501_P1.VRE");
  d.Document = d.Chemin + ";DB_D_REVISION;TS_2501";
  return d;
}

void TFormulaire2501::TerminerDeclaration2501(const TDeclaration2501& Declaration) {
  // The figure the grid shows for the instalment, whether the form was built now or earlier.
  const Currency v = Declare2501TS(Declaration.Prefixe);
  // The row is found by due date alone, so the date computed from the selected month must equal
  // the one Generer2501 stored; a row whose due date is NULL is not updated.
  KELBdd::ExecuterSQL(Base2501, Format("UPDATE TS_TAXE_DOSSIER SET TTD_TAXE_NETTE_DUE_DECLAREE = %s WHERE TTD_ECHEANCE = %s",
                                   Montant2501(v), KELValSQLJet::Instance().LaDate(Declaration.Echeance)));
}

// All the refusals and the confirmation come before the first deletion, so a false result leaves
// the boxes, the entry and the ledger as they were.
bool TFormulaire2501::Supprimer() {
  const int32_t m = FDeclarations.MoisSelectionne, y = FDeclarations.fAnnee;
  FDeclarations.IndexPeriode = TDeclarationsTS::QueryToIndex(FDeclarations.fRythmeDeclaration, m);
  if (m == 0) {
    KelMessageDlg::Afficher("Il n'y a aucune période à supprimer!", mtWarning, mbOKSeul);
    return false;
  }
  const std::string reference = ReferenceEcritureTS(y, m);
  if (EcritureValideeTS(reference)) return false;
  // Instalments are removed from the latest backwards: with month 5 declared, deleting month 3 is
  // refused, while month 5 itself passes.
  if (FDeclarations.DernierMoisDeclare() > m) {
    KelMessageDlg::Afficher("Une déclaration postérieure au mois sélectionné existe.\r\nVous ne pouvez supprimer qu'une déclaration n'ayant pas "
                            "de déclaration postérieure.",
                            mtWarning, mbOKSeul);
    return false;
  }
  if (KelMessageDlg::Afficher(Format("Voulez-vous réellement supprimer la déclaration de %.2d/%d ?", m, y), mtWarning, mbOKCancel) != mrOk)
    return false;
  SupprimerBoitesTS("2501", TexteDateTS(EcheanceMoisTS(y, m)));
  SupprimerEcritureDeclarationTS(reference);
  SupprimerLigneLedger(y, m);
  FDonnees.RafraichirTablesDatamodule();
  // The selected row no longer exists, so the selection is cleared before moving to the last
  // remaining declaration.
  FDeclarations.MoisSelectionne = 0;
  FDeclarations.PositionDerniereDeclaration();
  return true;
}

}  // namespace kel
