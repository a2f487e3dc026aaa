// The recapitulation by class of the general ledger (see RecapGrandLivre.h).
#include "accounting/ledgers/RecapGrandLivre.h"

#include <array>
#include <map>
#include <tuple>
#include <vector>
#include <memory>
#include <string>

#include "accounting/ledgers/BandesEdition.h"
#include "accounting/ledgers/GrandLivre.h"
#include "data/KELBdd.h"
#include "data/TTransactionEcriture.h"
#include "data/U_KELQuery.h"
#include "dossier/DataModuleBDDCommun.h"
#include "dossier/context/ContexteDossier.h"
#include "dossier/context/Monnaies.h"
#include "dossier/context/ParametresDossier.h"
#include "foundation/Conversions.h"
#include "foundation/Format.h"
#include "foundation/KELFormater.h"
#include "foundation/KELValSQL.h"
#include "reports/U_QuickRep.h"

namespace kel {

namespace {
// The monthly total rows repeat the amounts of their month's lines: the recapitulation counts the lines once.
const std::string SansTotauxMensuels = "((DETCENTREP IS NULL) OR (DETCENTREP <> \"T\"))";

std::string TexteRecap(Currency Valeur) { return KELFormater::Nombre(Valeur, ktcMonnetaire); }
// A null column counts as zero, so a row with only one of its two sides filled still adds up.
Currency MontantRecap(const TField& F) { return F.IsNull() ? Currency() : Currency::DepuisDouble(F.AsFloat()); }

// The returned reference is the label held by the band. The constructor keeps it to set the
// caption at print time, from the band's BeforePrint.
TQRLabel& LabelRecap(TQRCustomBand& Bande, const std::string& Nom, double X, double Y, double L, const std::string& Texte = "",
                TAlignementTexte Align = taGauche) {
  auto& l = Bande.Ajouter<TQRLabel>(Nom);
  l.Left = X, l.Top = Y, l.Width = L, l.Height = 4.5;
  l.Caption = Texte;
  l.Alignment = Align;
  return l;
}

}  // namespace

// The layout is built once, here; the texts and amounts come later, from the BeforePrint handlers,
// at each run. The handlers hold this object's address, so it has to stay in place as long as the
// report can print.
TRecapGrandLivre::TRecapGrandLivre(TEditionGrandLivre& Edition) : FEdition(Edition), FRapport(std::make_unique<TQuickRep>()) {
  TQuickRep& r = *FRapport;
  r.Name = "QuickRepRecapGrandLivre";
  r.ReportTitle = "Récapitulation par classe";
  // A ledger without general accounts leaves TMP_RECAP empty; the report is still wanted then,
  // with its closing totals at zero.
  r.PrintIfEmpty = true;
  // The load also gives the report its DataSet, so no query needs to be attached before a run.
  r.BeforePrint = [this](TQuickRep&) { ChargerTableRecap(); };

  TQRCustomBand& e = r.AjouterBande(TQRBandType::rbPageHeader, "PageHeaderBand");
  e.Height = 32;
  TQRLabel& dossier = LabelRecap(e, "QRLabelDossier", 0, 0, 120);
  TQRLabel& titre = LabelRecap(e, "QRLabelTitre", 0, 6, 190, "Récapitulation des Grands-Livres", taCentre);
  titre.Font.Taille = 14, titre.Font.Style = fsGras;
  TQRLabel& dates = LabelRecap(e, "QRLabelDates", 50, 14, 90, "", taCentre);
  TQRLabel& provisoire = LabelRecap(e, "QRLabelProvisoire", 0, 14, 50);
  TQRLabel& monnaie = LabelRecap(e, "QRLabelMonnaie", 140, 14, 50, "", taDroite);
  // The four x positions come back in the detail band and in the summary band; a column moved here
  // must be moved there too. The amounts are 26.5 wide and right-aligned, so they end at 132.9,
  // 160.9 and 189.0 under their titles.
  for (const auto& [nom, texte, x, a] : {std::tuple{"QRLabelIntitule", "Intitulé", 47.1, taGauche},
                                         std::tuple{"QRLabelDebiteur", "Débiteur", 106.4, taDroite},
                                         std::tuple{"QRLabelCrediteur", "Créditeur", 134.4, taDroite},
                                         std::tuple{"QRLabelSolde", "Solde", 162.5, taDroite}})
    LabelRecap(e, nom, x, 24, nom == std::string("QRLabelIntitule") ? 55.0 : 26.5, texte, a).Font.Style = fsGras;
  // The captured names refer to labels of the band, not to objects local to the constructor, and
  // so can still be used once it has returned. FDateDeb and FDateFin are read at this moment: the
  // caller sets them before printing.
  e.BeforePrint = [&, this](TQRCustomBand&, bool&) {
    dossier.Caption = Format(" %s - %s", RepertoireDossierEnCours(), NomDossier());
    dates.Caption = "Du " + FDateDeb + " au " + FDateFin;
    monnaie.Caption = DossierNonExprimeEnEuro() ? std::string() : "Exprimé en " + LibelleMonnaie(MonnaieExercice(0));
    TDateTime fin = 0;
    // Provisional needs an end date that can be read and is strictly later than both other dates.
    // With an exercise starting on 01/01 and a definitive edition up to 30/11, an end on 31/12 is
    // provisional; with a definitive edition up to 31/12 it is not. An unreadable end date leaves
    // the label empty.
    provisoire.Caption = TryStrToDate(FDateFin, fin) && fin > DateEditionDefinitive() && fin > DebutExercice()
                             ? "Edition provisoire"
                             : "";
  };

  TQRCustomBand& d = r.AjouterBande(TQRBandType::rbDetail, "QRBandDetail");
  d.Height = 5;
  TQRLabel& intitule = LabelRecap(d, "QRLabelLigneIntitule", 47.1, 0.3, 55);
  TQRLabel& debit = LabelRecap(d, "QRLabelLigneDebit", 106.4, 0.3, 26.5, "", taDroite);
  TQRLabel& credit = LabelRecap(d, "QRLabelLigneCredit", 134.4, 0.3, 26.5, "", taDroite);
  TQRLabel& solde = LabelRecap(d, "QRLabelLigneSolde", 162.5, 0.3, 26.5, "", taDroite);
  // FTable is reached through this at each row, since ChargerTableRecap replaces the query object
  // at each run; a pointer taken in the constructor would be stale.
  d.BeforePrint = [&, this](TQRCustomBand&, bool&) {
    const Currency dd = MontantRecap(FTable->FieldByName("DEBIT")), cc = MontantRecap(FTable->FieldByName("CREDIT"));
    intitule.Caption = FTable->FieldByName("INTITULE").AsString();
    debit.Caption = TexteRecap(dd);
    credit.Caption = TexteRecap(cc);
    // Debit minus credit: 100.00 against 150.00 shows -50.00, a credit balance being negative.
    solde.Caption = TexteRecap(dd - cc);
  };

  TQRCustomBand& bas = r.AjouterBande(TQRBandType::rbSummary, "QRBasGroup");
  bas.Height = 16;
  std::vector<std::array<TQRLabel*, 4>> lignes;
  for (int k = 0; k < 3; ++k) {
    // The rows start at 1, 6 and 11; the last label ends at 15.5, just inside the band's height of
    // 16. A fourth row would need a higher band.
    const double y = 1 + 5 * k;
    std::array<TQRLabel*, 4> l{&LabelRecap(bas, Format("QRLabelTotal%d", k), 47.1, y, 55),
                               &LabelRecap(bas, Format("QRLabelTotalDebit%d", k), 106.4, y, 26.5, "", taDroite),
                               &LabelRecap(bas, Format("QRLabelTotalCredit%d", k), 134.4, y, 26.5, "", taDroite),
                               &LabelRecap(bas, Format("QRLabelTotalSolde%d", k), 162.5, y, 26.5, "", taDroite)};
    for (TQRLabel* t : l) t->Font.Style = fsGras;
    lignes.push_back(l);
  }
  // The totals are summed from the ledger's work table and not from TMP_RECAP, whose lines may be
  // cycles and then no longer tell the account class. The vector is copied into the handler
  // because it is local to the constructor.
  bas.BeforePrint = [lignes](TQRCustomBand&, bool&) {
    Currency bilanD, bilanC, gestionD, gestionC;
    std::unique_ptr<TKELQuery> q = KELBdd::CreerRequete(
        DataModuleBDDCommun().DatabaseTEMP(),
        "SELECT CPT_CODE, LE_DEB_PIV, LE_CRE_PIV FROM TMP_EDITIONGL WHERE CPT_CATEG = \"G\" AND " + SansTotauxMensuels);
    for (q->First(); !q->Eof(); q->Next()) {
      const std::string code = Trim(q->FieldByName("CPT_CODE").AsString());
      // A blank code becomes a space, which falls in neither range below, so its amounts enter no
      // total.
      const char c = code.empty() ? ' ' : code[0];
      const Currency dd = MontantRecap(q->FieldByName("LE_DEB_PIV")), cc = MontantRecap(q->FieldByName("LE_CRE_PIV"));
      if (c >= '1' && c <= '5') bilanD += dd, bilanC += cc;
      if (c == '6' || c == '7') gestionD += dd, gestionC += cc;
    }
    // The first total is the sum of the two others. A debit of 100 on account 512 and a credit of
    // 80 on account 706 give 100 / 80 / 20 for the ledger, 100 / 0 / 100 for the balance sheet and
    // 0 / 80 / -80 for the income statement.
    const Currency totaux[3][2] = {{bilanD + gestionD, bilanC + gestionC}, {bilanD, bilanC}, {gestionD, gestionC}};
    static const char* const libelles[] = {"Total Grand-Livre ", "Total Bilan ", "Total Gestion "};
    for (int k = 0; k < 3; ++k) {
      lignes[k][0]->Caption = libelles[k];
      lignes[k][1]->Caption = TexteRecap(totaux[k][0]);
      lignes[k][2]->Caption = TexteRecap(totaux[k][1]);
      lignes[k][3]->Caption = TexteRecap(totaux[k][0] - totaux[k][1]);
    }
  };

  TQRCustomBand& pp = r.AjouterBande(TQRBandType::rbPageFooter, "PageFooterBandBasPage");
  pp.Height = 6;
  TQRLabel& cabinet = LabelRecap(pp, "QRLabelCabinet", 0, 1, 90);
  DatePagePiedEdition(pp);
  pp.BeforePrint = [&cabinet](TQRCustomBand&, bool&) { cabinet.Caption = RaisonSocialeCabinet(); };
}

// Defined here because the header only declares TQuickRep and TKELQuery, and unique_ptr needs the
// complete types to delete them.
TRecapGrandLivre::~TRecapGrandLivre() = default;

void TRecapGrandLivre::ChargerTableRecap() {
  // The previous run's query reads TMP_RECAP and must be released before the table is dropped.
  FTable.reset();
  TKELDataBase& base = DataModuleBDDCommun().DatabaseTEMP();
  KELBdd::DetruireTableTemp(base, "TMP_RECAP");
  KELBdd::ExecuterSQL(base, "CREATE TABLE TMP_RECAP (CLASSE TEXT(1), INTITULE TEXT(50), DEBIT DOUBLE, CREDIT DOUBLE)");
  KELBdd::ExecuterSQL(base, "CREATE INDEX PrimaryKey ON TMP_RECAP (CLASSE) WITH PRIMARY");
  DataModuleBDDCommun().RafraichirDBTemp();
  // A sort other than by account, the one by label included, groups by cycle.
  const bool parCompte = FEdition.ChoixTrie == dsCompte;
  // Grouped here by the group's first character, so that cycles sharing it make one line under the one-character key.
  std::map<char, std::pair<Currency, Currency>> groupes;
  std::unique_ptr<TKELQuery> q = KELBdd::CreerRequete(
      base, "SELECT CPT_CODE, CPT_CYCLE, LE_DEB_PIV, LE_CRE_PIV FROM TMP_EDITIONGL WHERE CPT_CATEG = \"G\" AND " +
                SansTotauxMensuels);
  for (q->First(); !q->Eof(); q->Next()) {
    const std::string valeur = Trim(q->FieldByName(parCompte ? "CPT_CODE" : "CPT_CYCLE").AsString());
    // A row without a code has no line to go to; under the cycle grouping its amounts can still be
    // in the closing totals, which look at the account alone.
    if (valeur.empty()) continue;
    // The first access creates the pair at zero. Cycles "A1" and "AB" both add to 'A'.
    auto& g = groupes[valeur[0]];
    g.first += MontantRecap(q->FieldByName("LE_DEB_PIV"));
    g.second += MontantRecap(q->FieldByName("LE_CRE_PIV"));
  }
  // The reading query is closed before the inserts start on the same base.
  q.reset();
  {
    // Valider is reached only when no insert has thrown. The inner block ends the transaction
    // object before the table is read back below.
    TTransactionEcriture bloc(base);
    for (const auto& [c, m] : groupes)
      KELBdd::ExecuterSQL(base, Format("INSERT INTO TMP_RECAP (CLASSE, INTITULE, DEBIT, CREDIT) VALUES (%s, %s, %s, %s)",
                                       KELValSQLJet::Instance().Texte(std::string(1, c)),
                                       KELValSQLJet::Instance().Texte((parCompte ? "Total Classe " : "Total Cycle ") + std::string(1, c)),
                                       KELValSQL::Monnaie(m.first), KELValSQL::Monnaie(m.second)));
    bloc.Valider();
  }
  FTable = KELBdd::CreerRequete(base, "SELECT * FROM TMP_RECAP ORDER BY CLASSE");
  // The report gets a plain pointer and FTable stays the owner, so this must be set again each
  // time FTable is replaced.
  FRapport->DataSet = FTable.get();
}

}  // namespace kel
