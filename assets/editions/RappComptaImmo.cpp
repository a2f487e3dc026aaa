// The gross values and books reconciliation (see RappComptaImmo.h).
#include "assets/editions/RappComptaImmo.h"

#include "assets/database/DataModuleBDDImmo.h"
#include "assets/editions/OutilsEditions.h"
#include "data/KELBdd.h"
#include "data/U_KELQuery.h"
#include "dossier/DataModuleBDDCompta.h"
#include "dossier/MajBalance.h"
#include "dossier/context/ComptesDossier.h"
#include "dossier/context/ContexteDossier.h"
#include "dossier/context/Monnaies.h"
#include "dossier/context/ParametresDossier.h"
#include "foundation/Format.h"
#include "foundation/KELChaine.h"
#include "foundation/KELFormater.h"
#include "reports/U_QuickRep.h"
#include "ui/Couleurs.h"

#include <cmath>

namespace kel {

namespace {

// Prints, per account, what the asset register says against what the books say, and the
// difference. RafraichirKbm loads the assets and Filtrer narrows them, so both come before a
// print. The report's BeforePrint then clears the totals and reads the disposals and the balance
// into maps, which the bands consult while printing. Each detail line adds to the account's
// sub-total, and each account footer adds that sub-total to the register's grand total. The books'
// grand total takes another path: it is summed from the whole balance at the summary band, so it
// can include accounts under which no asset is printed.
constexpr double TaillePoliceRapp = 7;

Currency Oppose(Currency C, int Signe) { return Signe < 0 ? Currency() - C : C; }
Currency Moins(const Currency& A, const Currency& B) { return A - B; }

}  // namespace

// Codes are compared as text, so their length does not matter: "2154" lies between "2" and "25"
// and is kept, while "261" is kept only with Financieres, which moves the upper bound to "28". The
// bound itself is excluded, and an empty code fails the first test. Codes starting with "23" pass
// only with EnCours.
bool CompteRetenuRappComptaImmo(const std::string& CptCode, const TOptionsRappComptaImmo& O) {
  if (CptCode < "2" || CptCode >= (O.Financieres ? "28" : "25")) return false;
  return O.EnCours || CptCode.compare(0, 2, "23") != 0;
}

// The wording must follow CompteRetenuRappComptaImmo: a class left out of the total there has to
// be named here, or the printed note would contradict the figures.
std::string NoteRappComptaImmo(const TOptionsRappComptaImmo& O) {
  if (O.Financieres && O.EnCours) return "";
  if (!O.Financieres && !O.EnCours)
    return "Nb : La ligne de total comptabilité ne prend en compte ni les numéros de plan comptable d'immobilisations "
           "financières (\"25*\", \"26*\" et \"27*\") ni les numéros de plan comptable d'immobilisations en cours (\"23*\")";
  if (O.EnCours)
    return "NB: La ligne de total comptabilité ne prend pas en compte les numéros de plan comptable d'immobilisations "
           "financières (\"25*\", \"26*\" et \"27*\")";
  return "Nb : La ligne de total comptabilité ne prend pas en compte les numéros de plan comptable d'immobilisations en "
         "cours (\"23*\")";
}

// FOptions is a reference, so the caller's options must outlive this object; a change made to them
// is seen by the next print. Construire comes last because its handlers capture this and the
// table.
TEtatRappComptaImmo::TEtatRappComptaImmo(const TOptionsRappComptaImmo& Options)
    : FOptions(Options), FRapport(std::make_unique<TQuickRep>()) {
  FTable.SetName("TableImmobilisation");
  Construire();
}

TEtatRappComptaImmo::~TEtatRappComptaImmo() = default;

// The filter is switched off before loading and stays off, so Filtrer has to be called again after
// a reload to restore the selection.
void TEtatRappComptaImmo::RafraichirKbm() {
  std::unique_ptr<TKELQuery> q = KELBdd::CreerRequete("DB_D_IMMO", "SELECT * FROM IMMOBILISATIONS ORDER BY IM_NPCI, IM_NUM");
  FTable.SetFiltered(false);
  FTable.LoadFromDataSet(*q, mtcpoStructure);
  FTable.First();
}

// Works on its own copy of the selection, because the filter handler reads FSelection long after
// this call returns. The caller's dates, forecast flag and origin are overwritten: from year 1 up
// to the revision date, without forecasts. Only the other criteria of S count.
void TEtatRappComptaImmo::Filtrer(const TSelectionListeImmos& S) {
  FSelection = S;
  FSelection.DateDeb = EncodeDate(1, 1, 1);
  FSelection.Previsionnelles = false;
  FSelection.Origine = -2;
  FSelection.DateFin = DatePassageRevision();
  FTable.SetOnFilterRecord([this](TMemTable& D, bool& Accepter) {
    const TField& o = D.FieldByName("IM_INTIT_ORIG_INT");
    // An empty origin counts as 0, so the asset is not taken for a leased or rented one.
    const int origine = o.IsNull() ? 0 : o.AsInteger();
    Accepter = origine != 3 && origine != 7 && RetenirImmoListe(D, FSelection);
  });
  FTable.SetFiltered(false);
  FTable.SetFiltered(true);
  FTable.First();
}

// Computes the four columns of the current asset and adds them to the account's sub-total. It must
// run once per printed or hidden detail record, since a second call on the same record would count
// the asset twice.
void TEtatRappComptaImmo::LireLigne() {
  TMemTable& t = FTable;
  const int signe = t.FieldByName("IM_NEG").AsBoolean() ? -1 : 1;
  const std::string num = t.FieldByName("IM_NUM").AsString();
  const Currency val = MontantChampListeImmos(t, "IM_VAL");
  const double qte = t.FieldByName("IM_QTE").AsFloat();
  // Times are cut off so that whole days are compared: a disposal dated on the revision day counts
  // whatever its hour.
  const TDateTime debut = std::floor(DebutExercice()), fin = std::floor(FDateRev);
  Currency sortie;
  for (auto [i, f] = FSorties.equal_range(num); i != f; ++i) {
    const TSortie& s = i->second;
    // Disposals of earlier exercises or after the revision date are left out. One without a date
    // was stored as 0 and falls before the start, so it is left out too.
    if (std::floor(s.Date) < debut || std::floor(s.Date) > fin) continue;
    // A quantity out of a zero quantity takes nothing out rather than dividing by zero.
    sortie += s.Code == "V" ? s.Valeur
                            : qte == 0 ? Currency() : KELFormater::ArrondiMonnetaire(val.EnDouble() / qte * s.Quantite);
  }
  const std::string lettre = Trim(t.FieldByName("IM_MONNAIE").AsString());
  const char dossier = MonnaieDossier();
  Currency valeur = val;
  // Disposals are summed in the asset's own currency first, then converted with the value. An
  // empty currency letter means no conversion.
  if (!lettre.empty() && lettre[0] != dossier) {
    valeur = KELFormater::ArrondiMonnetaire(ConvertirFrancEuro(dossier, val, 0));
    sortie = KELFormater::ArrondiMonnetaire(ConvertirFrancEuro(dossier, sortie, 0));
  }
  const TField& d = t.FieldByName("IM_DATE");
  // The value goes into one column only: start value when acquired before the exercise,
  // acquisition otherwise, including when the date is empty.
  const bool avant = !d.IsNull() && std::floor(d.AsDateTime()) < debut;
  FLigne = {};
  FLigne.Debut = avant ? Oppose(valeur, signe) : Currency();
  FLigne.Acquisition = avant ? Currency() : Oppose(valeur, signe);
  FLigne.Sortie = Oppose(sortie, signe);
  // Taken from the amounts already rounded, so start + acquisition - disposals = end holds exactly
  // on each line. For 1200 with 400 taken out the end is 800, or -800 when IM_NEG is set, as all
  // the columns then change sign.
  FLigne.Fin = Oppose(valeur - sortie, signe);
  FSsTotImmo.Debut += FLigne.Debut, FSsTotImmo.Acquisition += FLigne.Acquisition;
  FSsTotImmo.Sortie += FLigne.Sortie, FSsTotImmo.Fin += FLigne.Fin;
}

// An account absent from the balance keeps four zeros, so its difference equals the register's
// sub-total. The options are not consulted here: an account in 23 still shows its books' figures
// under its own assets even when the grand total leaves it out.
void TEtatRappComptaImmo::LireCompta(const std::string& Cpt) {
  FSsTotCompta = {};
  const auto b = FBalance.find(Cpt);
  if (b == FBalance.end()) return;
  const Currency nm1 = DataModuleBDDCompta().BalanceAnterieure().AnterioriteCompte(Cpt)[0].BAL_SOLDE;
  FSsTotCompta.Debut = nm1;
  // The debits read from the balance contain the opening balance, which is taken off to leave the
  // acquisitions. With an opening of 1000, debits of 1500 and credits of 200, the columns are
  // 1000, 500, 200 and 1300.
  FSsTotCompta.Acquisition = b->second.first - nm1;
  FSsTotCompta.Sortie = b->second.second;
  FSsTotCompta.Fin = b->second.first - b->second.second;
}

// Goes through the whole balance rather than adding up the printed sub-totals, so a retained
// account without any asset still weighs in the final difference. It starts from zero, so calling
// it again does not double the total.
void TEtatRappComptaImmo::TotaliserCompta() {
  FTotCompta = {};
  for (const auto& [cpt, mouvements] : FBalance) {
    if (!CompteRetenuRappComptaImmo(cpt, FOptions)) continue;
    const Currency ouverture = DataModuleBDDCompta().BalanceAnterieure().AnterioriteCompte(cpt)[0].BAL_SOLDE;
    FTotCompta.Debut += ouverture;
    FTotCompta.Acquisition += mouvements.first - ouverture;
    FTotCompta.Sortie += mouvements.second;
    FTotCompta.Fin += mouvements.first - mouvements.second;
  }
}

// Builds the bands once, from the constructor. The texts are functions evaluated while printing,
// so they read the members as they stand at that moment and nothing is computed here.
void TEtatRappComptaImmo::Construire() {
  TQuickRep& r = *FRapport;
  r.Name = "QuickReportEtatImmobilisation";
  r.ReportTitle = "Rapprochement Comptabilité/Immobilisations";
  r.Page.Orientation = TQROrientation::poPortrait;
  r.Font.Nom = "Arial", r.Font.Taille = TaillePoliceRapp;
  r.PrintIfEmpty = false;
  r.DataSet = &FTable;
  const auto expr = [](TQRCustomBand& B, const std::string& Nom, double X, double Y, double L, std::function<std::string()> F,
                       TAlignementTexte A = taGauche, uint8_t Style = 0) -> TQRExpr& {
    return ExprEdition(B, Nom, X, Y, L, TaillePoliceRapp, std::move(F), A, Style);
  };
  const auto texte = [](const char* T) { return [t = std::string(T)] { return t; }; };
  // The four amount columns of a band from a set of figures.
  const auto colonnes = [&](TQRCustomBand& B, const std::string& Nom, double Y, std::function<TColonnesRapp()> C, uint8_t Style) {
    // Member pointers let one loop serve the asset line, the totals and the differences. Their
    // order must match the headings hauts and bas below. Columns start at 94, 118, 142 and 166,
    // and the last one ends at 190, the report's width.
    const Currency TColonnesRapp::*champs[] = {&TColonnesRapp::Debut, &TColonnesRapp::Acquisition, &TColonnesRapp::Sortie,
                                               &TColonnesRapp::Fin};
    for (size_t i = 0; i < 4; ++i)
      expr(B, Nom + std::to_string(i), 94 + 24.0 * static_cast<double>(i), Y, 24,
           [C, m = champs[i]] { return MontantListeImmos(C().*m); }, taDroite, Style);
  };

  TQRCustomBand& e = r.AjouterBande(TQRBandType::rbPageHeader, "QRBandEnTete");
  e.Height = 28;
  expr(e, "QRLabelDossier", 0, 0, 120, LibelleDossierEdition);
  TQRExpr& titre = expr(e, "QRLabelTitre", 0, 5, 190, texte("Etat des immobilisations"), taCentre, fsGras);
  titre.Font.Taille = 12;
  expr(e, "QRLabelPeriode", 0, 12, 120, [this] {
    return "Exercice du " + KELFormater::Date(DebutExercice()) + " au " + KELFormater::Date(FDateRev);
  });
  expr(e, "QRLabelMonnaie", 120, 12, 70, LibelleMonnaieEdition, taDroite);
  expr(e, "QRLabelNumero", 0, 20, 18, texte("Numéro"), taGauche, fsGras);
  expr(e, "QRLabelLibelle", 18, 20, 76, texte("Libellé"), taGauche, fsGras);
  const char* hauts[] = {"Valeur brute ", "", "", "Valeur brute"};
  const char* bas[] = {"Début d'exercice", "Acquisition", "Sorties", "Fin d'exercice"};
  for (size_t i = 0; i < 4; ++i) {
    expr(e, "QRLabelHaut" + std::to_string(i), 94 + 24.0 * static_cast<double>(i), 18, 24, texte(hauts[i]), taDroite, fsGras);
    expr(e, "QRLabelBas" + std::to_string(i), 94 + 24.0 * static_cast<double>(i), 21.5, 24, texte(bas[i]), taDroite, fsGras);
  }

  // Everything a previous print left is reset here, so printing the same object twice gives the
  // same totals. FDateRev is read first because the page header and LireLigne both depend on it.
  r.BeforePrint = [this](TQuickRep&) {
    FDateRev = DatePassageRevision();
    FGroupe = {};
    FSsTotImmo = FSsTotCompta = FTotImmo = FTotCompta = {};
    FSorties.clear(), FBalance.clear();
    std::unique_ptr<TKELQuery> c = KELBdd::CreerRequete("DB_D_IMMO", "SELECT IM_NUM, CE_DATE, CE_CODE, CE_DEJ_CED, CE_CESSION FROM CESSION");
    // Disposals are loaded without any date condition; LireLigne sorts out those of the period.
    // The map accepts several per asset number.
    for (c->First(); !c->Eof(); c->Next()) {
      const TField& d = c->FieldByName("CE_DATE");
      FSorties.emplace(c->FieldByName("IM_NUM").AsString(),
                       TSortie{d.IsNull() ? 0 : d.AsDateTime(), Trim(c->FieldByName("CE_CODE").AsString()),
                               c->FieldByName("CE_DEJ_CED").AsFloat(),
                               c->FieldByName("CE_CESSION").IsNull() ? Currency() : c->FieldByName("CE_CESSION").AsCurrency()});
    }
    std::unique_ptr<TKELQuery> b = KELBdd::CreerRequete("DB_D_COMPTA", "SELECT CPT_CODE, BAL_DEB_N_REV, BAL_CRE_N_REV FROM BALANCE");
    for (b->First(); !b->Eof(); b->Next()) {
      const auto m = [&b](const char* C) { return b->FieldByName(C).IsNull() ? Currency() : b->FieldByName(C).AsCurrency(); };
      FBalance[b->FieldByName("CPT_CODE").AsString()] = {m("BAL_DEB_N_REV"), m("BAL_CRE_N_REV")};
    }
    if (!FTable.Active()) return;
    // The account must lead the index: the group breaks when IM_NPCI changes, so scattered
    // accounts would print several partial sub-totals.
    FTable.SetIndexFieldNames("IM_NPCI;IM_NUM");
    FTable.First();
  };

  auto& compte = AjouterGroupeCompteEdition(r, FTable, "IM_NPCI", TaillePoliceRapp, FGroupe,
                                            [this](const std::string&) { FSsTotImmo = {}; });
  // The account header is shaded in a detailed print and white in a centralised one, its text over the shade.
  auto& ombre = compte.Ajouter<TQRShape>("QRShapeCompte");
  ombre.Width = 190, ombre.Height = compte.Height;
  ombre.BrushStyle = bsSolid;
  ombre.BrushColor = ombre.PenColor = clSilver;
  if (TQRPrintable* t = compte.Trouver("QRExprCompte")) compte.AmenerAuPremierPlan(*t);
  // The handler already on the band is moved into the new one and still called, since plain
  // replacement would drop it.
  compte.BeforePrint = [this, &ombre, avant = std::move(compte.BeforePrint)](TQRCustomBand& B, bool& Imprimer) {
    ombre.Enabled = !FOptions.Centralise;
    if (avant) avant(B, Imprimer);
  };

  TQRCustomBand& d = r.AjouterBande(TQRBandType::rbDetail, "QRBandDetail");
  d.Height = 4;
  d.BeforePrint = [this](TQRCustomBand&, bool& Imprimer) {
    // Runs even when the line is hidden, because the centralised print needs the sums that
    // LireLigne builds.
    LireLigne();
    Imprimer = !FOptions.Centralise;
  };
  expr(d, "QRExprNum", 0, 0.5, 18, [this] { return FTable.FieldByName("IM_NUM").AsString(); });
  expr(d, "QRExprLib", 18, 0.5, 76, [this] { return FTable.FieldByName("IM_LIB").AsString(); });
  colonnes(d, "QRExprLigne", 0.5, [this] { return FLigne; }, 0);

  auto& pied = r.AjouterBande(TQRBandType::rbGroupFooter, "QRBandSousTotal");
  compte.FooterBand = &pied;
  pied.Height = 13;
  // Reads the books' figures for the group's account before the footer's expressions use them.
  pied.BeforePrint = [this](TQRCustomBand&, bool&) { LireCompta(FGroupe.Compte); };
  expr(pied, "QRLabelSsTot", 0, 1, 18, texte("Sous-total"), taGauche, fsGras);
  expr(pied, "QRLabelSsTotImmo", 18, 1, 76, texte("immobilisation   "), taGauche, fsGras);
  colonnes(pied, "QRExprSsTotImmo", 1, [this] { return FSsTotImmo; }, fsGras);
  expr(pied, "QRLabelSsTotCompta", 18, 4.5, 76, texte("comptabilité "), taGauche, fsGras);
  colonnes(pied, "QRExprSsTotCompta", 4.5, [this] { return FSsTotCompta; }, 0);
  expr(pied, "QRLabelSsTotEcart", 18, 8, 76, texte("Ecart "), taGauche, fsGras);
  // Register minus books, column by column: 10000 against 9500 shows 500, and a negative figure
  // means the books are higher.
  colonnes(pied, "QRExprSsTotEcart", 8, [this] {
    return TColonnesRapp{Moins(FSsTotImmo.Debut, FSsTotCompta.Debut), Moins(FSsTotImmo.Acquisition, FSsTotCompta.Acquisition),
                         Moins(FSsTotImmo.Sortie, FSsTotCompta.Sortie), Moins(FSsTotImmo.Fin, FSsTotCompta.Fin)};
  }, fsGras);
  // The sub-total is carried to the grand total only after the footer has printed, then cleared
  // for the next account. Only the register's side is carried, since TotaliserCompta computes the
  // books' side.
  pied.AfterPrint = [this](TQRCustomBand&, bool) {
    FTotImmo.Debut += FSsTotImmo.Debut, FTotImmo.Acquisition += FSsTotImmo.Acquisition;
    FTotImmo.Sortie += FSsTotImmo.Sortie, FTotImmo.Fin += FSsTotImmo.Fin;
    FSsTotImmo = {}, FSsTotCompta = {};
  };
  TQRChildBand& sep = r.AjouterEnfant(pied, "ChildBandSeparateur");
  sep.Height = 3;

  auto& resume = r.AjouterBande(TQRBandType::rbSummary, "QRBandTotal");
  resume.Height = 18;
  // The books' total must be ready before this band's expressions and its difference row read it.
  resume.BeforePrint = [this](TQRCustomBand&, bool&) { TotaliserCompta(); };
  expr(resume, "QRLabelTot", 0, 1, 18, texte("Total "), taGauche, fsGras);
  expr(resume, "QRLabelTotImmo", 18, 1, 76, texte("Total immobilisation "), taGauche, fsGras);
  colonnes(resume, "QRExprTotImmo", 1, [this] { return FTotImmo; }, fsGras);
  expr(resume, "QRLabelTotCompta", 18, 4.5, 76, texte("Total comptabilité "), taGauche, fsGras);
  colonnes(resume, "QRExprTotCompta", 4.5, [this] { return FTotCompta; }, 0);
  // The note sits between the totals and the difference row at 14, which leaves it a height of 6
  // for wrapped text.
  TQRExpr& note = expr(resume, "QRExprNote", 0, 8, 190, [this] { return NoteRappComptaImmo(FOptions); });
  note.WordWrap = note.AutoStretch = true;
  expr(resume, "QRLabelTotEcart", 18, 14, 76, texte("Ecart "), taGauche, fsGras);
  colonnes(resume, "QRExprTotEcart", 14, [this] {
    return TColonnesRapp{Moins(FTotImmo.Debut, FTotCompta.Debut), Moins(FTotImmo.Acquisition, FTotCompta.Acquisition),
                         Moins(FTotImmo.Sortie, FTotCompta.Sortie), Moins(FTotImmo.Fin, FTotCompta.Fin)};
  }, fsGras);
  AjouterPiedPageEdition(r, "QRBandPied", TaillePoliceRapp, 190);
}

}  // namespace kel
