// The annual regularisation 2502 (see Formulaire2502.h).
#include "yearend/payrolltax/salarytax/Formulaire2502.h"

#include <memory>

#include "data/KELBdd.h"
#include "data/U_KELQuery.h"
#include "data/U_KELTable.h"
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
#include "yearend/payrolltax/salarytax/Formulaire2501.h"

namespace kel {

namespace {

const char* const Base2502 = "DB_D_REVISION";

std::string Montant2502(Currency C) { return KELValSQL::Monnaie(C); }
Currency Entier2502(int64_t V) { return Currency::DepuisEntier(V); }
int64_t Arrondi2502(Currency C) { return KELFormater::Arrondi(C); }

// Amounts go to the TS_VALEUR column and wording to TS_TEXTE; these two helpers fix the form code
// so that the box code and its content are all the caller gives.
void Valeur2502(const std::string& Code, Currency C) { EcrireValeurDeclaration(Code, "TS_VALEUR", "2502", Montant2502(C)); }
void Texte2502(const std::string& Code, const std::string& T) { EcrireValeurDeclaration(Code, "TS_TEXTE", "2502", T); }

// A setting of the dossier's TS_PARAM row, as text.
std::string ReglageDossier(const char* Colonne) {
  // The column name becomes part of the statement text, so it must be a literal column of
  // TS_PARAM. A missing row and a null both read as an empty text.
  std::unique_ptr<TKELQuery> q = KELBdd::CreerRequete(Base2502, std::string("SELECT ") + Colonne + " FROM TS_PARAM");
  return q->Eof() || q->FieldByName(Colonne).IsNull() ? std::string() : q->FieldByName(Colonne).AsString();
}

}  // namespace

// Works on its arguments alone, without the database. G is the gross tax in whole euros, and F the
// franchise already recorded in the ledger, which is used for the remainder instead of the one
// computed here.
TMontants2502 CalculerMontants2502(int64_t G, Currency SeuilFranchise, Currency Bas, Currency Haut, bool Soumis,
                                   Currency SeuilAbattement, Currency F) {
  TMontants2502 m;
  const Currency g = Entier2502(G);
  // The franchise cancels the whole tax up to and including the threshold: with a threshold of
  // 1000, a tax of 1000 gives 1000 and a tax of 1001 gives 0.
  m.Franchise = SeuilFranchise >= g ? G : 0;
  // The lower bound is excluded and the upper one included. With bounds 1000 and 2000, a tax of
  // 1500 gives (2000 - 1500) * 3 / 4 = 375, and a tax of 2000 gives 0. The product is taken on the
  // raw amount, so only the division and the final rounding leave exact arithmetic.
  if (Bas < g && g <= Haut) m.Decote = KELFormater::Arrondi(Currency::DepuisBrut((Haut - g).Brut() * 3).EnDouble() / 4);
  m.AvecAbattement = Soumis;
  if (Soumis) {
    const Currency reste = g - F - Entier2502(m.Decote);
    // The smaller of the ceiling and the remaining tax: with a ceiling of 20000, a remainder of
    // 15000 gives 15000 and one of 30000 gives 20000.
    m.Abattement = SeuilAbattement > reste ? Arrondi2502(reste) : Arrondi2502(SeuilAbattement);
  }
  return m;
}

// Every rate's tax is rounded before it is added, as in the boxes PreparerDeclaration2502 writes,
// so the total agrees with the printed detail. At 100%, three taxes of 10.40 give 10 + 10 + 10 =
// 30, where rounding the exact sum of 31.20 would give 31.
int64_t TaxeBrute2502(const TRetourTaxeNetteDue& R) {
  const TRetourCERFA2502& c = R.rRecordRetourcERFA2502;
  const TRetourTaxeBrute& t = c.rRecordRetourTaxeBrute;
  // The order must follow the sector indexes Sect1 to SectPc, since the loop uses the same index
  // for taxes and percentages.
  const Currency pc[4] = {c.rPc1, c.rPc2, c.rPc3, c.rPcSecteurCommun};
  int64_t g = 0;
  for (int s = Sect1; s <= SectPc; ++s) {
    const int64_t somme = Arrondi2502(t.rTaxeTauxNorm[s]) + Arrondi2502(t.rTaxeTauxNMaj1[s]) + Arrondi2502(t.rTaxeTauxNMaj2[s]) +
                          Arrondi2502(t.rTaxeTauxNMaj3[s]) + Arrondi2502(t.rTaxeTauxNormDOM1[s]) + Arrondi2502(t.rTaxeTauxNormDOM2[s]);
    // Each sector is rounded after its percentage is applied, so the result is a sum of whole
    // euros.
    g += KELFormater::Arrondi(static_cast<double>(somme) * pc[s].EnDouble() / 100.0);
  }
  return g;
}

bool TFormulaire2502::Declarer(TRetourTaxeNetteDue& Resultat, bool& Editer) {
  Editer = false;
  const std::optional<TLigneDeclarationTS> r = FDeclarations.Regularisation();
  // The overwrite question depends on the regularisation already recorded for the year, not on the
  // selected row as for the 2501.
  if (r && r->Mois == FDeclarations.PeriodeSelectionnee() && !ConfirmerEcrasementTS()) return false;
  return Generer2502(Resultat, Editer);
}

bool TFormulaire2502::Generer2502(TRetourTaxeNetteDue& Resultat, bool& Editer) {
  Editer = false;
  const int32_t p = FDeclarations.PeriodeSelectionnee(), y = FDeclarations.fAnnee;
  TCalculTaxeSalaires calcul(FDonnees);
  bool nonAssujetti = false;
  // The salary check spans months 1 to 12 whatever period is chosen, because the regularisation
  // covers the full year.
  if (!ControlerGenerationTS(FDonnees, calcul, y, 1, 12, "vous n'êtes pas assujettis", nonAssujetti)) return false;
  KELBdd::ExecuterSQL(Base2502, Format("DELETE FROM TS_TAXE_DOSSIER WHERE TTD_HIST_DOS_ANNEE = %d AND TTD_MOIS = %d", y, p));
  Resultat = calcul.CalculTaxeNetteDueDeclaree(y, p, rdAnnuelle, true, false);
  const TRetourTaxeNetteDue& r = Resultat;
  // Called after the old row of the period has been deleted, so that row is no longer in the
  // ledger when the totals are made.
  const TRetourFonctionGrilleTaxeDossier2 t = FDeclarations.MiseAJourGrilleTaxeDossier2(y, p);
  if (nonAssujetti) {
    KELBdd::ExecuterSQL(Base2502, Format("INSERT INTO TS_TAXE_DOSSIER (TTD_HIST_DOS_ANNEE, TTD_MOIS, TTD_TAXE_NETTE_DUE) VALUES (%d, %d, 0)", r.rAnnee, r.rMois));
  } else {
    const TRetourCERFA2502& c = r.rRecordRetourcERFA2502;
    const TDateTime echeance = FDeclarations.DateEcheance();
    // The tax recorded is the annual amount less the total of the grid: 12000 for the year against
    // 11000 gives 1000, and a larger total gives a negative amount.
    KELBdd::ExecuterSQL(
        Base2502, Format("INSERT INTO TS_TAXE_DOSSIER (TTD_HIST_DOS_ANNEE, TTD_MOIS, TTD_TAXE_NETTE_DUE, TTD_DECOTE, TTD_FRANCHISE, TTD_TAXE_BRUTE_L13, "
                     "TTD_ABATTEMENT, TTD_ECHEANCE) VALUES (%d, %d, %s, %s, %s, %s, %s, %s)",
                     r.rAnnee, r.rMois, Montant2502(r.rTaxeNetteDueDeclaree - t.TotalTaxeNetteDueCalc), Montant2502(c.rDecote),
                     Montant2502(c.rFranchiseDecl), Montant2502(c.rTaxeBruteL13Decl), Montant2502(c.rAbattement),
                     echeance == 0 ? std::string("NULL") : KELValSQLJet::Instance().LaDate(echeance)));
    // With the old boxes gone, the next preparation builds them again from the new result.
    SupprimerBoitesTS("2502", TexteDateTS(echeance));
  }
  // The reverse of the 2501: this form is shown only when the period is a regularisation.
  Editer = FDeclarations.EstRegularisation();
  FDonnees.RafraichirTablesDatamodule();
  return true;
}

// The result is used only when the boxes have to be built; for an existing form, just the due
// date, the layouts and the document entries are filled in.
TDeclaration2502 TFormulaire2502::PreparerDeclaration2502(const TRetourTaxeNetteDue& Resultat) {
  TDeclaration2502 d;
  const int32_t y = FDeclarations.fAnnee;
  d.Echeance = FDeclarations.DateEcheance2502();
  d.Prefixe = TexteDateTS(d.Echeance);
  const std::string D = d.Prefixe + "_";
  d.Nouvelle = !FDeclarations.Declaration2502Existe();
  // Without a due date the codes would have no prefix to tell them apart, so no box is created.
  if (d.Nouvelle && !d.Prefixe.empty()) {
    FDeclarations.CreerCodes2502("\\2502_P1.VRE", d.Prefixe);
    FDeclarations.CreerCodes2502("\\2502_P2.VRE", d.Prefixe);
    const TRetourCERFA2502& c = Resultat.rRecordRetourcERFA2502;
    const TRetourTaxeBrute& t = c.rRecordRetourTaxeBrute;
    // Box codes are assembled from these names, which must stay in the order of the sector
    // indexes: index 0 with "MB" and "TN" gives MBS1TN after the prefix.
    static const char* const secteurs[4] = {"S1", "S2", "S3", "PC"};
    for (int s = Sect1; s <= SectPc; ++s) {
      const std::string x = secteurs[s];
      // The bases are written with their exact amounts, while the taxes below are rounded to whole
      // euros as TaxeBrute2502 does.
      Valeur2502(D + "MB" + x + "TN", t.rBaseTauxNorm[s]);
      Valeur2502(D + "MB" + x + "TM1", t.rBaseTauxNMaj1[s]);
      Valeur2502(D + "MB" + x + "TM2", t.rBaseTauxNMaj2[s]);
      Valeur2502(D + "MB" + x + "TM3", t.rBaseTauxNMaj3[s]);
      Valeur2502(D + "GMRB" + x + "TN", t.rBaseTauxNormDOM1[s]);
      Valeur2502(D + "GB" + x + "TN", t.rBaseTauxNormDOM2[s]);
      Valeur2502(D + "MT" + x + "TN", Entier2502(Arrondi2502(t.rTaxeTauxNorm[s])));
      Valeur2502(D + "MT" + x + "TM1", Entier2502(Arrondi2502(t.rTaxeTauxNMaj1[s])));
      Valeur2502(D + "MT" + x + "TM2", Entier2502(Arrondi2502(t.rTaxeTauxNMaj2[s])));
      Valeur2502(D + "MT" + x + "TM3", Entier2502(Arrondi2502(t.rTaxeTauxNMaj3[s])));
      Valeur2502(D + "GMRT" + x + "TN", Entier2502(Arrondi2502(t.rTaxeTauxNormDOM1[s])));
      Valeur2502(D + "GT" + x + "TN", Entier2502(Arrondi2502(t.rTaxeTauxNormDOM2[s])));
    }
    // A sector without any normal-rate or specific-rate base shows no percentage.
    const Currency pc[4] = {c.rPc1, c.rPc2, c.rPc3, c.rPcSecteurCommun};
    static const char* const pourc[4] = {"POURC1", "POURC2", "POURC3", "POURPC"};
    for (int s = Sect1; s <= SectPc; ++s) {
      const bool sansBase = t.rBaseTauxNorm[s] + t.rBaseTauxNormDOM1[s] + t.rBaseTauxNormDOM2[s] == Currency();
      // A zero is written rather than leaving the box out.
      Valeur2502(D + pourc[s], sansBase ? Currency() : pc[s]);
    }
    static const char* const versements[11] = {"VP_JANV", "VP_FEVR", "VP_MARS", "VP_AVRI", "VP_MAI", "VP_JUIN",
                                               "VP_JUIL", "VP_AOUT", "VP_SEPT", "VP_OCTO", "VP_NOVE"};
    // Month m is looked up under the 15th of the next month, so m = 1 reads 15/02 and m = 11 reads
    // 15/12. December has no instalment box. Months without a 2501 read as 0 and are skipped, so a
    // quarterly dossier fills just the months that end its quarters.
    for (int m = 1; m <= 11; ++m) {
      const std::string prefixe = Format("15/%.2d/%d", m + 1, y);
      const int64_t v = Arrondi2502(ValeurBoiteTS("2501", prefixe + "_MT_TAXE_DUE") - ValeurBoiteTS("2501", prefixe + "_REPORT"));
      if (v != 0) Valeur2502(D + versements[m - 1], Entier2502(v));
    }
    bool plusieurs = false;
    // The loop starts at the second sector on purpose: a base there or later ticks COCHE_MS, while
    // a dossier with bases in the first sector alone gets COCHE_SU.
    for (int s = Sect2; s <= SectPc; ++s)
      plusieurs = plusieurs || t.rBaseTauxNorm[s] != Currency() || t.rBaseTauxNormDOM1[s] != Currency() || t.rBaseTauxNormDOM2[s] != Currency();
    Texte2502(D + (plusieurs ? "COCHE_MS" : "COCHE_SU"), "X");
    // Adds the excess boxes of the instalments due in year y; the credit boxes end in _REPORT_CI
    // and so do not match this suffix.
    Valeur2502(D + "REP_EXC", SommeBoitesSuffixeTS("2501", Format("/%d_REPORT", y)));
    Currency credit;
    if (FDeclarations.LedgerAnneeRenseigne()) credit = SommeBoitesSuffixeTS("2502", Format("/%d_CITS_REP", y));
    if (Trim(ReglageDossier("TS_PARAM_RYTHME_DECL")) == "2") Valeur2502(D + "CITS_SOLDE_ANT", credit);
    Currency f;
    {
      // Reads the franchise from the row Generer2502 wrote for the chosen period; with no row or a
      // null it stays at zero, and nothing is taken off for it in the abatement.
      std::unique_ptr<TKELQuery> q = KELBdd::CreerRequete(
          Base2502, Format("SELECT TTD_FRANCHISE FROM TS_TAXE_DOSSIER WHERE TTD_HIST_DOS_ANNEE = %d AND TTD_MOIS = %d", y, FDeclarations.PeriodeSelectionnee()));
      if (!q->Eof() && !q->FieldByName("TTD_FRANCHISE").IsNull()) f = Currency::DepuisDouble(q->FieldByName("TTD_FRANCHISE").AsFloat());
    }
    // The table must be placed on the year before its fields are read, otherwise the thresholds
    // would be those of whichever row was current.
    FDonnees.TrouverAnnee(y);
    TKELTable& p = FDonnees.TableTS_PARAM();
    const TMontants2502 m = CalculerMontants2502(
        TaxeBrute2502(Resultat), ts::MontantTexte(p.FieldByName("TS_PARAM_FRANCHISE").AsString()),
        ts::MontantTexte(p.FieldByName("TS_PARAM_DECOTE_BAS_ANNUEL").AsString()), ts::MontantTexte(p.FieldByName("TS_PARAM_DECOTE_HAUT_ANNUEL").AsString()),
        ts::BooleenTexte(ReglageDossier("TS_PARAM_SOUMIS_ABATTEMENT")), ts::MontantTexte(p.FieldByName("TS_PARAM_ABATTEMENT").AsString()), f);
    Valeur2502(D + "FRANCHISE", Entier2502(m.Franchise));
    Valeur2502(D + "DECOTE", Entier2502(m.Decote));
    if (m.AvecAbattement) Valeur2502(D + "ABATTEMENT", Entier2502(m.Abattement));
    RenseignerAdressesTS("2502", d.Prefixe, true);
    int ae = 0, me = 0, je = 0;
    DecodeDate(FinExercice(), ae, me, je);
    // The dates are printed only for an activity that has stopped or a dossier without a previous
    // financial year, and only when the current one ends in year y: an end on 30/06/2023 prints
    // for 2023 but not for 2022.
    if ((TDeclarationsTS::ArretActivite() != taAucun || DebutExerciceNMoins(1) == 0) && ae == y) {
      Texte2502(D + "DATE_DEB", TexteDateTS(DebutExercice()));
      Texte2502(D + "DATE_FIN", TexteDateTS(FinExercice()));
    }
    Texte2502(D + "DATE_RENVOIT", d.Prefixe);
    std::string periode;
    const std::optional<TLigneDeclarationTS> r = FDeclarations.Regularisation();
    // Prefers the month of the recorded regularisation, and falls back on the chosen period when
    // there is none.
    TDeclarationsTS::IndexToPeriode(r ? r->Mois : FDeclarations.PeriodeSelectionnee(), FDeclarations.fRythmeDeclaration, periode);
    Texte2502(D + "PER1", periode + " " + std::to_string(y));
  }
  const std::string millesime = std::to_string(MillesimeEtats("2502_P1"));
  d.Chemin1 = TDeclarationsTS::CheminEtat(millesime, "2502_P1.VRE");
  d.Chemin2 = TDeclarationsTS::CheminEtat(millesime, "2502_P2.VRE");
  d.Document1 = d.Chemin1 + ";DB_D_REVISION;TS_2502";
  d.Document2 = d.Chemin2 + ";DB_D_REVISION;TS_2502";
  return d;
}

void TFormulaire2502::EnregistrerSolde() {
  const std::optional<TLigneDeclarationTS> r = FDeclarations.Regularisation();
  // The boxes are those of the regularisation's due date only when its period is the one chosen: with another
  // period chosen they would read as 0 and wipe the declared balance.
  if (!r || r->Mois != FDeclarations.PeriodeSelectionnee()) return;
  const std::string D = TexteDateTS(FDeclarations.DateEcheance2502());
  // An amount to pay is stored as positive and an excess as negative: 500 to pay gives 500, an
  // excess of 300 gives -300. Without a due date the balance is zero.
  const Currency v = D.empty() ? Currency() : ValeurBoiteTS("2502", D + "_TAXE_VRST") - ValeurBoiteTS("2502", D + "_TAXE_EXCE");
  KELBdd::ExecuterSQL(Base2502, Format("UPDATE TS_TAXE_DOSSIER SET TTD_TAXE_NETTE_DUE_DECLAREE = %s WHERE TTD_HIST_DOS_ANNEE = %d AND TTD_MOIS = %d",
                                   Montant2502(v), FDeclarations.fAnnee, r->Mois));
}

// With no excess, or no due date, there is nothing to allocate and the answer is true. Otherwise
// one positive amount among the three destinations is enough; their total is not compared with the
// excess.
bool TFormulaire2502::ExcedentAffecte() const {
  const std::string D = TexteDateTS(FDeclarations.DateEcheance2502());
  auto boite = [&D](const char* Nom) { return D.empty() ? Currency() : ValeurBoiteTS("2502", D + "_" + Nom); };
  if (boite("TAXE_EXCE") <= Currency()) return true;
  return boite("TAXE_RBST") + boite("TAXE_IMP") + boite("TAXE_REP") > Currency();
}

// An empty text means the form may be shown again; anything else is the message for the user.
std::string TFormulaire2502::RefusReedition() const {
  if (!FDeclarations.Regularisation()) return "Pas de déclaration 2502 à éditer !";
  if (!FDeclarations.EstRegularisation())
    return "Vous n'êtes pas en situation de régularisation (sur le mois de décembre ou sur le mois de votre cessation d'activité.\r\nVeuillez "
           "sélectionner la bonne période.";
  return "";
}

bool TFormulaire2502::Supprimer() {
  const int32_t y = FDeclarations.fAnnee;
  const int32_t arret = TDeclarationsTS::ArretActivite();
  int ae = 0, me = 0, je = 0;
  DecodeDate(FinExercice(), ae, me, je);
  // The regularisation sits in the last month of the financial year when the activity stopped in
  // year y, and in December otherwise: a stop with a year ending 30/09 gives 9.
  const int32_t r = arret != taAucun && y == ae ? me : 12;
  if (KelMessageDlg::Afficher(Format("Voulez-vous réellement supprimer la déclaration de régularisation de l'année %s ?", std::to_string(y)),
                              mtWarning, mbOKCancel) != mrOk)
    return false;
  const std::string reference = ReferenceEcritureTS(y, r);
  if (EcritureValideeTS(reference)) return false;
  const TDateTime echeance = FDeclarations.DateEcheance2502();
  // Checked before anything is deleted, since the boxes can be found only through the due date.
  if (FDeclarations.PeriodeSelectionnee() == 0 || echeance == 0) {
    KelMessageDlg::Afficher("Veuillez choisir la période appropriée dans la liste afin de la supprimer !", mtWarning, mbOKSeul);
    return false;
  }
  SupprimerBoitesTS("2502", TexteDateTS(echeance));
  KELBdd::ExecuterSQL(Base2502, Format("DELETE FROM TS_TAXE_DOSSIER WHERE TTD_HIST_DOS_ANNEE = %d AND TTD_MOIS = %d", y, r));
  // Asks its own question; a refusal keeps the accounting entry although the boxes and the ledger
  // row are already deleted.
  SupprimerEcritureDeclarationTS(reference);
  FDonnees.RafraichirTablesDatamodule();
  FDeclarations.PositionDerniereDeclaration();
  return true;
}

}  // namespace kel
