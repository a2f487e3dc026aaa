// The doubtful receivables' statements (see F_EditionsCreances.h).
#include "yearend/doubtful/qt/F_EditionsCreances.h"

#include <QDate>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QPrinter>
#include <QVBoxLayout>

#include <algorithm>
#include <cmath>

#include "data/KELBdd.h"
#include "data/U_KELQuery.h"
#include "data/memtable/MemTable.h"
#include "dossier/DataModuleBDDCommun.h"
#include "dossier/context/ContexteDossier.h"
#include "dossier/context/Monnaies.h"
#include "dossier/context/ParametresDossier.h"
#include "foundation/Conversions.h"
#include "foundation/Format.h"
#include "foundation/KELFormater.h"
#include "foundation/KELValSQL.h"
#include "foundation/KelMessageDlg.h"
#include "reports/PiedDateHeurePage.h"
#include "reports/U_EditionTableau.h"
#include "reports/U_QRPlacement.h"
#include "reports/qt/ImpressionVREQt.h"
#include "reports/ui/U_FormPrevisuGen.h"
#include "ui/qt/ChoixEnreg.h"
#include "yearend/doubtful/Creances.h"
#include "yearend/doubtful/qt/ChoixCreances.h"

namespace kel {

namespace {

// Right edge shared by the portrait statements: their last columns end on it, for example 172 + 18
// on the customer sheet and 165 + 25 on the effect on the result. Widening one column means taking
// the room from another.
constexpr double LargeurEC = 190;
// Rates go through here as well as amounts, so "TVA %", "Prov %" and "Taux" print in the monetary
// number format.
std::string MtEC(Currency C) { return KELFormater::Nombre(C, ktcMonnetaire); }
// The selection window's own work table. AfficherFeuille fills it, and CompteTape and Choisir
// query it afterwards, so neither can run before the window has been opened that way. The
// statements' integration path uses TableTmpListe instead.
const char* const ListeSelection = "TMP_LISTE_TIER_SEL_EDITION";

// An amount's cell: a label printing the amount, so that the edition base fits one too wide for its column (a
// smaller font, then no blanks).
TQRLabel& MontantEC(TQRCustomBand& Bande, const std::string& Nom, std::function<std::string()> Valeur, double Gauche, double Haut,
                    double Largeur, uint8_t Style = 0) {
  // Created with an empty text, because the data is not loaded yet when the constructors lay out
  // the bands. The real text comes from OnPrint.
  TQRLabel& l = qr::Libelle(Bande, Nom.c_str(), std::string(), Gauche, Haut, Largeur, taDroite, 8, Style);
  // Valeur is moved into the handler, which therefore owns it for as long as the label lives. It
  // is called at each print of the label and so reads the record current at that moment.
  l.OnPrint = [Valeur = std::move(Valeur)](TQRCustomLabel&, std::string& Texte) { Texte = Valeur(); };
  return l;
}

}  // namespace

// ---- The base ---------------------------------------------------------------------------------------------------

TEditionCreance::TEditionCreance(const std::string& NomTable, QWidget* Parent) : TFicheBDDEdition(Parent), FNomTable(NomTable) {
  FctCode = "RCDO";
  // The heading is built by hand: AjouterEntete for the paged statements, a title band for the
  // extra-accounting figures.
  EnteteAuto = false;
}

TEditionCreance::~TEditionCreance() = default;

// Supplies the third parties and the date when no selection window is shown. TableTmpListe must be
// named beforehand, since the list is first written to that table and then read back. The order by
// account matters: the table of the receivables takes the first and last entries as the bounds of
// its account range.
void TEditionCreance::ChargerListeTiers() {
  // A TDateTime carries the time of day as its fraction, so floor keeps the day alone: 45000.75
  // becomes 45000.
  DateEdition = std::floor(Now());
  CreerListeTmpCreance(TableTmpListe);
  // Without this, a second call would add the same third parties behind the first ones.
  ListeTiers.clear();
  std::unique_ptr<TKELQuery> q = KELBdd::CreerRequete(DataModuleBDDCommun().DatabaseTEMP(),
                                                      Format("SELECT TIER_CODE FROM %s ORDER BY CPT_CODE, TIER_CODE", TableTmpListe));
  for (; !q->Eof(); q->Next()) ListeTiers.push_back(q->FieldByName("TIER_CODE").AsInteger());
}

// Two steps in a fixed order: the work table FNomTable is written for ListeTiers, then Charger
// reads it back into memory. ListeTiers must therefore be set before the call. Charger also runs
// when there is no line, so that a previous load does not stay behind.
bool TEditionCreance::Construire() {
  const bool lignes = CreerFichierCreance(FNomTable, ListeTiers);
  Charger();
  return lignes;
}

// The interactive way into Construire: it adds the message when there is nothing to print.
// Integration calls Construire directly and so shows no message box.
bool TEditionCreance::ActiverImpression() {
  const bool lignes = Construire();
  if (!lignes) KelMessageDlg::Afficher("Il n'y a aucune donnée à imprimer !", mtInformation, mbOKSeul, 0);
  return lignes;
}

// Called from the constructors, before any data is loaded. The title is fixed at that point, but
// the dossier, period, currency and firm are functions evaluated while printing, so they follow
// the dossier open at that time. Largeur is the printed width, 190 in portrait and 277 in
// landscape.
void TEditionCreance::AjouterEntete(double Largeur, const std::string& Titre) {
  auto& entete = FRapport.AjouterBande(TQRBandType::rbPageHeader, "QRBandEntete");
  entete.Height = 26;
  qr::Expression(entete, "QRLabelDossier", [] { return Format(" %s - %s", RepertoireDossierEnCours(), NomDossier()); }, 0, 0, 150);
  TQRLabel& titre = qr::Libelle(entete, "QRLabelTitre", Titre, 0, 6, Largeur, taCentre, 12, fsGras);
  titre.Height = 6;
  qr::Expression(entete, "QRLabelPeriode", [] { return LibellePeriodeTraitement(); }, 0, 13, Largeur, taCentre);
  qr::Expression(entete, "QRLabelMonnaie",
                 [] { return DossierNonExprimeEnEuro() ? std::string() : "Exprimé en " + LibelleMonnaie(MonnaieDossier()); }, 0, 18, Largeur,
                 taCentre);
  auto& basPage = FRapport.AjouterBande(TQRBandType::rbPageFooter, "QRBandPied");
  basPage.Height = 7;
  qr::Expression(basPage, "QRLabelCabinet", [] { return RaisonSocialeCabinet(); }, 0, 2, 100);
  // Placed from the right edge so that one call serves both orientations: 110 and 160 for a width
  // of 190, 197 and 247 for 277.
  PlacerDateHeurePage(basPage, Largeur - 80, Largeur - 30);
}

// ---- The customer sheets ----------------------------------------------------------------------------------------

TFormEditionFicheClientDouteux::TFormEditionFicheClientDouteux(QWidget* Parent)
    : TEditionCreance("TMP_FICHE_CLIENT_DOUTEUX", Parent) {
  setObjectName("FormEditionFicheClientDouteux");
  GestionMilliard = true;
  FRapport.Name = "QuickRepFicheClientDouteux";
  FRapport.ReportTitle = "Fiche de clients douteux";
  // The cursor moves before the test, so it has to start at -1. With two sheets the calls give 0
  // and 1 with Encore true, then 2 with Encore false.
  FRapport.OnNeedData = [this](TQuickRep&, bool& Encore) {
    ++FFiche;
    Encore = FFiche < static_cast<int>(FFiches.size());
  };
  // Rewinds at the start of each run. A report previewed and then printed would otherwise start
  // past its last sheet and print nothing.
  FRapport.BeforePrint = [this](TQuickRep&) { FFiche = -1; };
  AjouterEntete(LargeurEC, "Fiche de clients douteux");
  // Gives the labels the sheet under the cursor at the time they print. A cursor still at -1 reads
  // sheet 0, so FFiches must hold at least one sheet when a label asks.
  const auto fiche = [this]() -> const TFicheCreance& { return FFiches[static_cast<size_t>(std::max(FFiche, 0))]; };
  auto& client = FRapport.AjouterBande(TQRBandType::rbDetail, "QRBandClient");
  client.Height = 70;
  client.ForceNewPage = true;
  qr::Libelle(client, "QRLabelRs", "Raison sociale ", 0, 1, 30, taGauche, 8, fsGras);
  qr::Expression(client, "QRLabelTierRs", [fiche] { return fiche().RaisonSociale; }, 32, 1, 120);
  // The reference is kept because BeforePrint below switches this label on and off with the
  // address block.
  TQRLabel& libelleAdresse = qr::Libelle(client, "QRLabelAdresse", "Adresse ", 0, 6, 30, taGauche, 8, fsGras);
  // The address's lines one below the other.
  auto& adresse = qr::Expression(client, "QRMemoAdresse", [fiche] {
    std::string a = fiche().Adresse;
    // Works on a copy, so the stored sheet keeps its carriage returns. Each one becomes a line
    // feed: "A\rB" prints as two lines.
    std::replace(a.begin(), a.end(), '\r', '\n');
    return a;
  }, 32, 6, 120);
  adresse.Height = 14;
  adresse.WordWrap = true;
  // One row of the sheet: a fixed caption on the left and its value, named after the caption plus
  // "Val", in the column 57 to 97. Text such as an account number also goes through MontantEC, so
  // it is right-aligned and fitted like the amounts.
  const auto ligne = [&client](const char* Nom, const char* Texte, double Haut, std::function<std::string()> Valeur) {
    qr::Libelle(client, Nom, Texte, 0, Haut, 55);
    MontantEC(client, std::string(Nom) + "Val", std::move(Valeur), 57, Haut, 40);
  };
  ligne("QRLabelType", "Type de créance ", 22, [fiche] {
    // 0 and 1 are the two types with a wording; another value prints a blank rather than a wrong
    // type.
    return fiche().Type == 0 ? std::string("Douteuse") : fiche().Type == 1 ? std::string("Irrécouvrable") : std::string();
  });
  ligne("QRLabelCompte", "N° compte client ", 27, [fiche] { return fiche().Compte; });
  ligne("QRLabelCptCreance", "N° compte de la créance ", 32, [fiche] { return fiche().CptCreance; });
  ligne("QRLabelProvClot", "Provision à la clôture ", 37, [fiche] { return MtEC(fiche().ProvCloture); });
  ligne("QRLabelProvOuv", "Provision à l'ouverture ", 42, [fiche] { return MtEC(fiche().ProvOuverture); });
  ligne("QRLabelDotation", "Dotation de l'exercice ", 47, [fiche] { return MtEC(fiche().Dotation); });
  qr::Expression(client, "QRLabelCptDotation", [fiche] { return "Compte n° " + fiche().CptDotation; }, 100, 47, 60);
  ligne("QRLabelReprise", "Reprise de l'exercice ", 52, [fiche] { return MtEC(fiche().Reprise); });
  qr::Expression(client, "QRLabelCptReprise", [fiche] { return "Compte n° " + fiche().CptReprise; }, 100, 52, 60);
  qr::Expression(client, "QRLabelPourc", [fiche] { return MtEC(fiche().PourcProv) + " %"; }, 57, 57, 40, taDroite);
  qr::Libelle(client, "QRLabelDetail", "Détail de la créance", 0, 61, 80, taGauche, 8, fsGras);
  // titres, gauches, largeurs and, further down, valeurs are read with the same index c, and the
  // total band takes its positions from gauches and largeurs too. Adding or moving a column means
  // changing them all together, along with the test c > 2, which right-aligns the numeric columns.
  const char* titres[9] = {"Date", "Pièce", "Libellé", "TTC", "TVA %", "TVA", "HT", "Prov %", "Provision"};
  const double gauches[9] = {0, 18, 40, 88, 108, 120, 140, 160, 172};
  const double largeurs[9] = {17, 21, 47, 19, 11, 19, 19, 11, 18};
  for (int c = 0; c < 9; ++c)
    qr::Libelle(client, ("QRLabelTitre" + std::to_string(c)).c_str(), titres[c], gauches[c], 66, largeurs[c], c > 2 ? taDroite : taGauche,
                8, fsGras);
  // Without an address, its label and block are hidden and what follows moves up in their place.
  std::vector<std::pair<TQRPrintable*, double>> dessous;
  // Has to come after the last element is added to the band: one added later would not be in the
  // list and would stay in place while its neighbours move. 22 is the first row under the address
  // block, which ends at 6 + 14 = 20. The original Top is stored with each element.
  for (const auto& e : client.Elements())
    if (e->Top >= 22) dessous.emplace_back(e.get(), e->Top);
  // Runs for each customer and computes each position from the stored Top, not from the current
  // one. A customer with an address following one without therefore gets the normal layout back,
  // and the shifts do not add up.
  client.BeforePrint = [fiche, &client, &libelleAdresse, &adresse, dessous](TQRCustomBand&, bool&) {
    // 16 is the distance from the first row below, at 22, to the address row, at 6. Without an
    // address "Type de créance" goes from 22 to 6 and the band from 70 to 54.
    const double decalage = fiche().Adresse.empty() ? 16 : 0;
    libelleAdresse.Enabled = adresse.Enabled = decalage == 0;
    for (const auto& [e, haut] : dessous) e->Top = haut - decalage;
    client.Height = 70 - decalage;
  };
  auto& sous = FRapport.AjouterBande<TQRSubDetail>(TQRBandType::rbSubDetail, "QRSubDetailLignes");
  sous.Height = 4.5;
  sous.PrintIfEmpty = true;
  // RecordNumber counts the lines already given, so it is also the index of the next one. With
  // three lines it is 0, 1, 2 and then 3, which ends the loop. The test on FFiche comes first, so
  // no sheet is read before the report has reached one.
  sous.OnNeedData = [this, fiche](TQRSubDetail& Sender, bool& Encore) {
    Encore = FFiche >= 0 && static_cast<size_t>(Sender.RecordNumber()) < fiche().Lignes.size();
  };
  // The line being printed. By then RecordNumber has counted it, hence the - 1: the first line has
  // number 1 and index 0.
  const auto l = [fiche, &sous]() -> const TLigneFicheCreance& {
    // Stands in when the sheet has no line at that index, so the column functions can be called
    // for a sheet without lines. Being static, it outlives the call that returns a reference to
    // it.
    static const TLigneFicheCreance vide;
    const auto& lignes = fiche().Lignes;
    const size_t n = static_cast<size_t>(std::max(sous.RecordNumber() - 1, 0));
    return n < lignes.size() ? lignes[n] : vide;
  };
  // A line without a date, stored as 0, prints a blank instead of the date that 0 would convert
  // to.
  const std::function<std::string()> valeurs[9] = {
      [l] { return l().Date > 0 ? DateToStr(l().Date) : std::string(); }, [l] { return l().Piece; }, [l] { return l().Libelle; },
      [l] { return MtEC(l().TTC); }, [l] { return MtEC(l().TxTVA); }, [l] { return MtEC(l().TVA); }, [l] { return MtEC(l().HT); },
      [l] { return MtEC(l().TxProv); }, [l] { return MtEC(l().Provision); }};
  for (int c = 0; c < 9; ++c) {
    const std::string nom = "QRLabelLigne" + std::to_string(c);
    // Same split as for the titles: the first three columns are text, the others go through
    // MontantEC to be fitted to their width.
    if (c > 2)
      MontantEC(sous, nom, valeurs[c], gauches[c], 0.3, largeurs[c]);
    else
      qr::Expression(sous, nom.c_str(), valeurs[c], gauches[c], 0.3, largeurs[c], taGauche);
  }
  // A line whose Imprimee is false is passed over, yet it still counts in RecordNumber, so the
  // lines after it keep their index.
  sous.BeforePrint = [l](TQRCustomBand&, bool& Imprimer) { Imprimer = l().Imprimee; };
  auto& total = FRapport.AjouterBande(TQRBandType::rbGroupFooter, "QRBandTotal");
  total.Height = 6;
  // Tied to the sub-detail, the total closes each customer's lines while FFiche still points to
  // that customer. Its amounts are the ones stored in the sheet, not a sum of the lines that were
  // printed.
  sous.FooterBand = &total;
  qr::Libelle(total, "QRLabelTotal", "Total", 40, 1, 47, taGauche, 8, fsGras);
  MontantEC(total, "QRLabelTotalTTC", [fiche] { return MtEC(fiche().TotalTTC); }, gauches[3], 1, largeurs[3], fsGras);
  MontantEC(total, "QRLabelTotalTVA", [fiche] { return MtEC(fiche().TotalTVA); }, gauches[5], 1, largeurs[5], fsGras);
  MontantEC(total, "QRLabelTotalHT", [fiche] { return MtEC(fiche().TotalHT); }, gauches[6], 1, largeurs[6], fsGras);
  MontantEC(total, "QRLabelTotalProv", [fiche] { return MtEC(fiche().TotalProvision); }, gauches[8], 1, largeurs[8], fsGras);
  DefinirQuickRep(FRapport);
}

// Replaces the whole list from the work table, which Construire has just written.
void TFormEditionFicheClientDouteux::Charger() { FFiches = FichesCreances(FNomTable); }

// ---- The irrecoverable receivables ------------------------------------------------------------------------------

TFormEditionCreancesIrrecouvrables::TFormEditionCreancesIrrecouvrables(QWidget* Parent)
    : TEditionCreance("TMP_EDIT_CREANCE_IRRECOUVRABLE", Parent) {
  setObjectName("FormEditionCreancesIrrecouvrables");
  FRapport.Name = "QuickRepCreancesIrrecouvrables";
  FRapport.ReportTitle = "Etats des Créances Irrécouvrables";
  // The cursor moves first and is tested next; BeforePrint puts it back to -1 so that each run
  // starts at the first line.
  FRapport.OnNeedData = [this](TQuickRep&, bool& Encore) {
    ++FLigne;
    Encore = FLigne < static_cast<int>(FLignes.size());
  };
  FRapport.BeforePrint = [this](TQuickRep&) { FLigne = -1; };
  AjouterEntete(LargeurEC, "Etats des Créances Irrécouvrables");
  auto& titres = FRapport.AjouterBande(TQRBandType::rbColumnHeader, "QRBandTitres");
  titres.Height = 6;
  qr::Libelle(titres, "QRLabelCompte", "Compte n°", 0, 1, 30, taGauche, 8, fsGras);
  qr::Libelle(titres, "QRLabelDesignation", "Désignation", 32, 1, 90, taGauche, 8, fsGras);
  qr::Libelle(titres, "QRLabelTTC", "TTC", 125, 1, 30, taDroite, 8, fsGras);
  qr::Libelle(titres, "QRLabelHT", "HT", 160, 1, 30, taDroite, 8, fsGras);
  // Bounded at both ends, since FLigne is -1 before the first line and equals the size once
  // OnNeedData has answered that none is left. In both cases the empty line is served. The
  // explicit reference return avoids copying a line for each label.
  const auto ligne = [this]() -> const TLigneIrrecouvrable& {
    static const TLigneIrrecouvrable vide;
    return FLigne >= 0 && FLigne < static_cast<int>(FLignes.size()) ? FLignes[static_cast<size_t>(FLigne)] : vide;
  };
  auto& detail = FRapport.AjouterBande(TQRBandType::rbDetail, "QRBandDetail");
  detail.Height = 5;
  qr::Expression(detail, "QRDBTextCompte", [ligne] { return ligne().Compte; }, 0, 0.5, 30);
  qr::Expression(detail, "QRDBTextRs", [ligne] { return ligne().RaisonSociale; }, 32, 0.5, 90);
  qr::Expression(detail, "QRLabelMttTTC", [ligne] { return MtEC(ligne().TTC); }, 125, 0.5, 30, taDroite);
  qr::Expression(detail, "QRLabelMttHT", [ligne] { return MtEC(ligne().HT); }, 160, 0.5, 30, taDroite);
  auto& fin = FRapport.AjouterBande(TQRBandType::rbSummary, "QRBandTotal");
  fin.Height = 7;
  qr::Libelle(fin, "QRLabelTotal", "Total des créances irrécouvrables", 32, 1, 90, taGauche, 8, fsGras);
  // Reads the member while printing. The total is still unset when the constructor runs, as
  // Charger computes it later.
  qr::Expression(fin, "QRLabelTotalTTC", [this] { return MtEC(FTotalTTC); }, 125, 1, 30, taDroite, fsGras);
  qr::Expression(fin, "QRLabelTotalHT", [this] { return MtEC(FTotalHT); }, 160, 1, 30, taDroite, fsGras);
  DefinirQuickRep(FRapport);
}

// The totals are computed here once and not during the print, so printing again after a preview
// does not add the lines a second time.
void TFormEditionCreancesIrrecouvrables::Charger() {
  FLignes = LignesIrrecouvrables(FNomTable);
  // Back to zero before adding, since the same form can be loaded more than once.
  FTotalTTC = FTotalHT = Currency();
  for (const TLigneIrrecouvrable& l : FLignes) {
    // Rounded after each addition, so the running total stays a monetary amount and carries no
    // leftover fraction from one line to the next.
    FTotalTTC = KELFormater::ArrondiMonnetaire(FTotalTTC + l.TTC);
    FTotalHT = KELFormater::ArrondiMonnetaire(FTotalHT + l.HT);
  }
}

// ---- The effect on the result -----------------------------------------------------------------------------------

TFormEditionIncidenceResultat::TFormEditionIncidenceResultat(QWidget* Parent) : TEditionCreance("TMP_EDIT_INCIDENCE_RESULTAT", Parent) {
  setObjectName("FormEditionIncidenceResultat");
  FRapport.Name = "QuickRepIncidenceResultat";
  FRapport.ReportTitle = "Incidence sur le résultat";
  // Moves, then tests, as for the other statements: for one line, 0 continues and 1 stops.
  FRapport.OnNeedData = [this](TQuickRep&, bool& Encore) {
    ++FLigne;
    Encore = FLigne < static_cast<int>(FLignes.size());
  };
  FRapport.BeforePrint = [this](TQuickRep&) { FLigne = -1; };
  AjouterEntete(LargeurEC, "Incidence sur le résultat");
  const char* titres[6] = {"Compte n°", "Désignation", "Dotation", "Reprise", "Irrécouvrable", "Incidence"};
  // Each column leaves 1 before the next one, as in 25 + 64 = 89 and then 90. The detail and the
  // total share these positions.
  const double gauches[6] = {0, 25, 90, 115, 140, 165};
  const double largeurs[6] = {24, 64, 24, 24, 24, 25};
  auto& bandeTitres = FRapport.AjouterBande(TQRBandType::rbColumnHeader, "QRBandTitres");
  bandeTitres.Height = 6;
  for (int c = 0; c < 6; ++c)
    qr::Libelle(bandeTitres, ("QRLabelTitre" + std::to_string(c)).c_str(), titres[c], gauches[c], 1, largeurs[c], c > 1 ? taDroite : taGauche,
                8, fsGras);
  // The reference in the return type is required: colonnes takes a function returning a reference,
  // and a lambda returning a copy would leave the labels reading a destroyed temporary.
  const auto ligne = [this]() -> const TLigneIncidence& {
    static const TLigneIncidence vide;
    return FLigne >= 0 && FLigne < static_cast<int>(FLignes.size()) ? FLignes[static_cast<size_t>(FLigne)] : vide;
  };
  // Lays out the same six cells for the detail and for the total, so both stay under the titles. L
  // is a function rather than a line because the line changes while printing. The cell functions
  // copy L and keep nothing of the constructor's local variables, which are gone by then.
  const auto colonnes = [&](TQRCustomBand& Bande, const char* Prefixe, std::function<const TLigneIncidence&()> L, uint8_t Style) {
    const std::function<std::string()> v[6] = {[L] { return L().Compte; }, [L] { return L().RaisonSociale; },
                                                [L] { return MtEC(L().Dotation); }, [L] { return MtEC(L().Reprise); },
                                                [L] { return MtEC(L().Irrecouvrable); }, [L] { return MtEC(L().Incidence); }};
    for (int c = 0; c < 6; ++c)
      qr::Expression(Bande, (Prefixe + std::to_string(c)).c_str(), v[c], gauches[c], 0.5, largeurs[c], c > 1 ? taDroite : taGauche, Style);
  };
  auto& detail = FRapport.AjouterBande(TQRBandType::rbDetail, "QRBandDetail");
  detail.Height = 5;
  colonnes(detail, "QRLabelLigne", ligne, 0);
  auto& fin = FRapport.AjouterBande(TQRBandType::rbSummary, "QRBandTotal");
  fin.Height = 7;
  // The total is a line like the others, returned by reference from the member, so the amounts
  // printed are those of the last Charger.
  colonnes(fin, "QRLabelTotal", [this]() -> const TLigneIncidence& { return FTotal; }, fsGras);
  DefinirQuickRep(FRapport);
}

void TFormEditionIncidenceResultat::Charger() {
  FLignes = LignesIncidence(FNomTable);
  // A fresh line clears the four sums and the account together, so nothing remains from an earlier
  // load.
  FTotal = TLigneIncidence();
  // The caption goes in RaisonSociale because that is what the second column prints; the total
  // needs no label of its own.
  FTotal.RaisonSociale = "Total des créances";
  for (const TLigneIncidence& l : FLignes) {
    FTotal.Dotation = KELFormater::ArrondiMonnetaire(FTotal.Dotation + l.Dotation);
    FTotal.Reprise = KELFormater::ArrondiMonnetaire(FTotal.Reprise + l.Reprise);
    FTotal.Irrecouvrable = KELFormater::ArrondiMonnetaire(FTotal.Irrecouvrable + l.Irrecouvrable);
    // Added up from the lines like the other three columns, not worked out again from the totals
    // of the allowance, the reversal and the irrecoverable amounts.
    FTotal.Incidence = KELFormater::ArrondiMonnetaire(FTotal.Incidence + l.Incidence);
  }
}

// ---- The unpaid invoices ----------------------------------------------------------------------------------------

TFormEditionAsRecapFactureImpaye::TFormEditionAsRecapFactureImpaye(QWidget* Parent) : TEditionCreance("TMP_RECAP_FACT_IMPAYE", Parent) {
  setObjectName("FormEditionAsRecapFactureImpaye");
  FRapport.Name = "QuickRepRecapFactureImpaye";
  FRapport.ReportTitle = "Etat récapitulatif des factures impayées";
  // One record is one customer; the invoices of that customer are walked by the sub-detail below.
  FRapport.OnNeedData = [this](TQuickRep&, bool& Encore) {
    ++FRecap;
    Encore = FRecap < static_cast<int>(FRecaps.size());
  };
  FRapport.BeforePrint = [this](TQuickRep&) { FRecap = -1; };
  AjouterEntete(LargeurEC, "Etat récapitulatif des factures impayées");
  // Same rule as for the customer sheets: -1 is read as 0, so at least one recap must be loaded
  // when a label prints.
  const auto recap = [this]() -> const TRecapFactures& { return FRecaps[static_cast<size_t>(std::max(FRecap, 0))]; };
  auto& client = FRapport.AjouterBande(TQRBandType::rbDetail, "QRBandClient");
  client.Height = 40;
  client.ForceNewPage = true;
  // DateEdition is read while printing, because it is set after construction: by
  // LancerEditionCreance from the window, or by ChargerListeTiers as today's date.
  qr::Expression(client, "QRLabelDate", [this] { return "Le " + DateToStr(DateEdition); }, 120, 1, 70);
  qr::Expression(client, "QRLabelRs", [recap] { return recap().RaisonSociale; }, 0, 8, 120, taGauche, fsGras);
  qr::Expression(client, "QRLabelAdr1", [recap] { return recap().Adresse1; }, 0, 13, 120);
  qr::Expression(client, "QRLabelAdr2", [recap] { return recap().Adresse2; }, 0, 18, 120);
  qr::Expression(client, "QRLabelAdr3", [recap] { return recap().Adresse3; }, 0, 23, 120);
  qr::Libelle(client, "QRLabelFactures", "Factures impayées", 0, 29, 80, taGauche, 10, fsGras);
  const char* titres[6] = {"Date", "Pièce", "Libellé", "TTC", "TVA", "HT"};
  const double gauches[6] = {0, 20, 45, 115, 140, 165};
  const double largeurs[6] = {19, 24, 69, 24, 24, 25};
  for (int c = 0; c < 6; ++c)
    qr::Libelle(client, ("QRLabelTitre" + std::to_string(c)).c_str(), titres[c], gauches[c], 35, largeurs[c], c > 2 ? taDroite : taGauche, 8,
                fsGras);
  auto& sous = FRapport.AjouterBande<TQRSubDetail>(TQRBandType::rbSubDetail, "QRSubDetailLignes");
  sous.Height = 4.5;
  // The next index is compared with the number of lines, so a customer without lines stops at
  // once: 0 < 0 is false.
  sous.OnNeedData = [this, recap](TQRSubDetail& Sender, bool& Encore) {
    Encore = FRecap >= 0 && static_cast<size_t>(Sender.RecordNumber()) < recap().Lignes.size();
  };
  const auto l = [recap, &sous]() -> const TLigneFicheCreance& {
    static const TLigneFicheCreance vide;
    const auto& lignes = recap().Lignes;
    const size_t n = static_cast<size_t>(std::max(sous.RecordNumber() - 1, 0));
    return n < lignes.size() ? lignes[n] : vide;
  };
  const std::function<std::string()> valeurs[6] = {[l] { return l().Date > 0 ? DateToStr(l().Date) : std::string(); },
                                                   [l] { return l().Piece; },
                                                   [l] { return l().Libelle; },
                                                   [l] { return MtEC(l().TTC); },
                                                   [l] { return MtEC(l().TVA); },
                                                   [l] { return MtEC(l().HT); }};
  for (int c = 0; c < 6; ++c)
    qr::Expression(sous, ("QRLabelLigne" + std::to_string(c)).c_str(), valeurs[c], gauches[c], 0.3, largeurs[c], c > 2 ? taDroite : taGauche);
  // Lines not to be printed are skipped here and not in OnNeedData, where answering false would
  // end the list and lose the lines after them.
  sous.BeforePrint = [l](TQRCustomBand&, bool& Imprimer) { Imprimer = l().Imprimee; };
  auto& total = FRapport.AjouterBande(TQRBandType::rbGroupFooter, "QRBandTotal");
  // High enough for the total row at 1 and the note at 8. The "(1)" of the caption refers to that
  // note, so the two must stay together.
  total.Height = 14;
  sous.FooterBand = &total;
  qr::Libelle(total, "QRLabelTotal", "Total (1)", 45, 1, 69, taGauche, 8, fsGras);
  qr::Expression(total, "QRLabelTotalTVA", [recap] { return MtEC(recap().TotalTVA); }, gauches[4], 1, largeurs[4], taDroite, fsGras);
  qr::Libelle(total, "QRLabelNota",
              "(1) Ce montant de TVA ne peut pas faire l'objet d'une déduction. (Application des dispositions de l'article 272-2d du CGI)", 0, 8,
              LargeurEC, taGauche, 7);
  DefinirQuickRep(FRapport);
}

// The customers and their lines come back in one structure; nothing is summed here, the VAT total
// being part of each recap.
void TFormEditionAsRecapFactureImpaye::Charger() { FRecaps = RecapFacturesImpayees(FNomTable); }

// ---- The table of the receivables -------------------------------------------------------------------------------

namespace {
// Landscape counterpart of the portrait width: the last of the thirteen columns runs from 257 for
// 20.
constexpr double LargeurTableauEC = 277;
}  // namespace

TFormEditionTableauCreance::TFormEditionTableauCreance(QWidget* Parent) : TEditionCreance("TMP_TABLEAU_CREANCE", Parent) {
  setObjectName("FormEditionTableauCreance");
  GestionMilliard = true;
  FRapport.Name = "QuickRepTableauCreance";
  FRapport.ReportTitle = "Etat des créances douteuses et de leurs provisions";
  // Goes with the width of 277 used for the heading and columns; in portrait they would run past
  // the page.
  FRapport.Page.Orientation = TQROrientation::poLandscape;
  FRapport.OnNeedData = [this](TQuickRep&, bool& Encore) {
    ++FLigne;
    Encore = FLigne < static_cast<int>(FTableau.Lignes.size());
  };
  FRapport.BeforePrint = [this](TQuickRep&) { FLigne = -1; };
  AjouterEntete(LargeurTableauEC, "Etat des créances douteuses et de leurs provisions");
  // Client, the five receivables, base, rate, motive, the four provisions.
  const double gauches[13] = {0, 62, 81, 100, 119, 138, 157, 176, 189, 200, 219, 238, 257};
  // Index c names the same column in gauches, largeurs, titres and the cell functions. Columns 1
  // to 5 are the receivables, 6 to 8 the base, rate and motive, 9 to 12 the provisions.
  const double largeurs[13] = {61, 18, 18, 18, 18, 18, 18, 12, 10, 18, 18, 18, 20};
  const char* titres[13] = {"Noms des clients", "Début\rexercice", "Règlements ou\rDevenus non\rdouteux", "Devenues\rirrécouvrables",
                            "Devenues\rdouteuses", "Fin\rexercice", "Base\rprovision\rHT", "Taux\r%", "Motif*\rdépréc.",
                            "Début\rexercice", "Dotation", "Reprise", "Fin\rexercice"};
  auto& bandeTitres = FRapport.AjouterBande(TQRBandType::rbColumnHeader, "QRBandTitres");
  bandeTitres.Height = 20;
  // The two group titles span their columns: 62 + 94 = 156 is the end of column 5, and 200 + 76 =
  // 276 reaches the last provision column. Moving a column means adjusting these widths by hand.
  qr::Libelle(bandeTitres, "QRLabelCreances", "CREANCES DOUTEUSES TTC", gauches[1], 0, 94, taCentre, 8, fsGras);
  qr::Libelle(bandeTitres, "QRLabelProvisions", "PROVISION POUR DEPRECIATION", gauches[9], 0, 76, taCentre, 8, fsGras);
  for (int c = 0; c < 13; ++c) {
    TQRLabel& t = qr::Libelle(bandeTitres, ("QRLabelTitre" + std::to_string(c)).c_str(), titres[c], gauches[c], 5, largeurs[c], taCentre, 7,
                              fsGras);
    t.Height = 14;
    // The titles hold their own line breaks and take up to three lines, hence the wrapping and the
    // height of 14, which ends at 19 in a band of 20.
    t.WordWrap = true;
  }
  const auto colonnes = [&](TQRCustomBand& Bande, const char* Prefixe, std::function<const TLigneTableauCreance&()> L, uint8_t Style,
                            bool Total) {
    const std::function<std::string()> v[13] = {
        [L] { return L().Client; }, [L] { return MtEC(L().Ouverture); }, [L] { return MtEC(L().Reglements); },
        [L] { return MtEC(L().Irrecouvrables); }, [L] { return MtEC(L().Douteuses); }, [L] { return MtEC(L().Cloture); },
        [L] { return MtEC(L().Base); }, [L] { return MtEC(L().Taux); }, [L] { return L().Motif; },
        [L] { return MtEC(L().ProvOuverture); }, [L] { return MtEC(L().Dotation); }, [L] { return MtEC(L().Reprise); },
        [L] { return MtEC(L().ProvCloture); }};
    for (int c = 0; c < 13; ++c) {
      // The motive has no total, and its place in the total band is taken by the "%" label that
      // follows the average rate of column 7.
      if (Total && c == 8) continue;
      const std::string nom = Prefixe + std::to_string(c);
      // The client and the motive are text; the other columns go through MontantEC, because 18 is
      // narrow for a large amount.
      if (c == 0 || c == 8)
        qr::Expression(Bande, nom.c_str(), v[c], gauches[c], 0.5, largeurs[c], c == 0 ? taGauche : taDroite, Style);
      else
        MontantEC(Bande, nom, v[c], gauches[c], 0.5, largeurs[c], Style);
    }
  };
  const auto ligne = [this]() -> const TLigneTableauCreance& {
    static const TLigneTableauCreance vide;
    return FLigne >= 0 && FLigne < static_cast<int>(FTableau.Lignes.size()) ? FTableau.Lignes[static_cast<size_t>(FLigne)] : vide;
  };
  auto& detail = FRapport.AjouterBande(TQRBandType::rbDetail, "QRBandDetail");
  detail.Height = 5;
  colonnes(detail, "QRLabelLigne", ligne, 0, false);
  auto& fin = FRapport.AjouterBande(TQRBandType::rbSummary, "QRBandTotal");
  fin.Height = 20;
  colonnes(fin, "QRLabelTotal", [this]() -> const TLigneTableauCreance& { return FTableau.Total; }, fsGras, true);
  qr::Libelle(fin, "QRLabelTxMoyen", "Tx. moyen de dépréciation", gauches[6], 6, 40, taGauche, 7);
  qr::Libelle(fin, "QRLabelTxMoyenPct", "%", gauches[8], 0.5, 10, taGauche, 8, fsGras);
  qr::Expression(fin, "QRLabelLegende", [this] { return FTableau.Legende; }, 0, 12, LargeurTableauEC);
  DefinirQuickRep(FRapport);
}

// Replaces the base's version: no work table is written from the list. Only the two ends of
// ListeTiers are used, turned into an account range, so the list must be in account order. An
// empty list asks for receivables with both bounds blank.
bool TFormEditionTableauCreance::Construire() {
  const bool lignes = ListeTiers.empty() ? ExistenceCreances("", "")
                                         : ExistenceCreances(CompteDuTiers(ListeTiers.front()), CompteDuTiers(ListeTiers.back()));
  Charger();
  return lignes;
}

bool TFormEditionTableauCreance::ActiverImpression() {
  // The empty list is stopped before Construire, which would otherwise take it as a question
  // without bounds. Integration calls Construire itself and does reach that case.
  const bool lignes = !ListeTiers.empty() && Construire();
  if (!lignes) KelMessageDlg::Afficher("Il n'y a aucune donnée à imprimer !", mtInformation, mbOKSeul, 0);
  return lignes;
}

void TFormEditionTableauCreance::Charger() { FTableau = TableauCreances(); }

// ---- The extra-accounting figures -------------------------------------------------------------------------------

TFormEditionDouteuxExtraComptable::TFormEditionDouteuxExtraComptable(QWidget* Parent) : TEditionCreance("", Parent) {
  setObjectName("FormEditionDouteuxExtraComptable");
  FRapport.Name = "QuickRepDouteuxExtraComptable";
  FRapport.ReportTitle = "Edition données extra comptables douteuses";
  // The whole statement fits in this one title band: two fixed amounts, with no detail and no
  // record to walk.
  auto& titre = FRapport.AjouterBande(TQRBandType::rbTitle, "QRBandTitre");
  titre.Height = 60;
  qr::Expression(titre, "QRLabelDossier", [] { return Format(" %s - %s", RepertoireDossierEnCours(), NomDossier()); }, 0, 0, 150);
  qr::Libelle(titre, "QRLabelTitre", "Créances Douteuses", 0, 6, LargeurEC, taCentre, 12, fsGras).Height = 6;
  qr::Libelle(titre, "QRLabelSousTitre", "Données Extra-Comptables", 0, 13, LargeurEC, taCentre, 10);
  qr::Libelle(titre, "QRLabelFormulaire", "2056", 170, 0, 20, taDroite, 10, fsGras);
  qr::Expression(titre, "QRLabelPeriode", [] { return LibellePeriodeTraitement(); }, 0, 19, LargeurEC, taCentre);
  qr::Expression(titre, "QRLabelMonnaie",
                 [] { return DossierNonExprimeEnEuro() ? std::string() : "Exprimé en " + LibelleMonnaie(MonnaieDossier()); }, 0, 24, LargeurEC,
                 taCentre);
  qr::Libelle(titre, "QRLabelDotation", "Dotation aux provisions sur comptes clients", 10, 35, 120);
  qr::Expression(titre, "QRLabelMttDotation", [this] { return MtEC(FDotation); }, 140, 35, 40, taDroite);
  qr::Libelle(titre, "QRLabelReprise", "Reprise de provisions sur comptes clients", 10, 42, 120);
  qr::Expression(titre, "QRLabelMttReprise", [this] { return MtEC(FReprise); }, 140, 42, 40, taDroite);
  // Reads the figures again at the start of each run, so printing after a preview shows the
  // amounts as they stand at that moment.
  FRapport.BeforePrint = [this](TQuickRep&) { Charger(); };
  DefinirQuickRep(FRapport);
}

// There is no list of third parties to check and no "nothing to print" here: the statement comes
// out even with both amounts at zero.
bool TFormEditionDouteuxExtraComptable::ActiverImpression() {
  Charger();
  return true;
}

void TFormEditionDouteuxExtraComptable::Charger() { DonneesExtraComptablesCreances(FDotation, FReprise); }

// ---- The selection window ---------------------------------------------------------------------------------------

TFormSelEditionCreance::TFormSelEditionCreance(QWidget* Parent) : TFicheBDD(Parent) {
  setObjectName("FormSelEditionCreance");
  setWindowTitle("Edition créance");
  EditCompteDebut = new QLineEdit(this);
  EditCompteFin = new QLineEdit(this);
  LabelDebut = new QLabel(this);
  LabelFin = new QLabel(this);
  BtnDebut = new QPushButton("...", this);
  BtnFin = new QPushButton("...", this);
  EditDate = new QLineEdit(this);
  // The mask fixes the shape only. Whether the digits make a real date is decided by
  // GetDateEdition when the window is validated.
  EditDate->setInputMask("99/99/9999;_");
  BtnFermer = new QPushButton("&Fermer", this);
  BtnApercu = new QPushButton("&Aperçu", this);
  BtnImprimer = new QPushButton("&Imprimer...", this);
  // In a dialog, push buttons take the Enter key by default. Without this, Enter in an account
  // field could press one of them, such as a "..." button.
  for (QPushButton* b : {BtnDebut, BtnFin, BtnFermer, BtnApercu, BtnImprimer}) b->setAutoDefault(false);
  // textEdited fires on typing only, not on setText. With textChanged, an account set by Choisir
  // would come back through CompteTape, and the third party picked would be replaced by the lowest
  // or highest code of its account.
  connect(EditCompteDebut, &QLineEdit::textEdited, this, [this] { CompteTape(false); });
  connect(EditCompteFin, &QLineEdit::textEdited, this, [this] { CompteTape(true); });
  connect(BtnDebut, &QPushButton::clicked, this, [this] { Choisir(false); });
  connect(BtnFin, &QPushButton::clicked, this, [this] { Choisir(true); });
  connect(BtnFermer, &QPushButton::clicked, this, [this] { reject(); });
  // 1 sends to the printer; LancerEditionCreance takes any other value, such as this 4, as a
  // preview.
  connect(BtnApercu, &QPushButton::clicked, this, [this] { Valider(4); });
  connect(BtnImprimer, &QPushButton::clicked, this, [this] { Valider(1); });
  auto* l = new QVBoxLayout(this);
  for (auto [titre, edit, bouton, nom] : {std::tuple{"Compte début", EditCompteDebut, BtnDebut, LabelDebut},
                                          std::tuple{"Compte fin", EditCompteFin, BtnFin, LabelFin}}) {
    auto* g = new QGroupBox(QString::fromUtf8(titre), this);
    auto* h = new QHBoxLayout(g);
    h->addWidget(edit);
    h->addWidget(bouton);
    h->addWidget(nom, 1);
    l->addWidget(g);
  }
  auto* date = new QGroupBox(QString::fromUtf8("Date d'édition"), this);
  (new QHBoxLayout(date))->addWidget(EditDate);
  // Kept so that showEvent can hide the caption and the field together.
  GroupeDate = date;
  l->addWidget(date);
  auto* b = new QHBoxLayout;
  b->addStretch();
  b->addWidget(BtnApercu);
  b->addWidget(BtnImprimer);
  b->addWidget(BtnFermer);
  l->addLayout(b);
  ApresCreation();
}

TFormSelEditionCreance::~TFormSelEditionCreance() = default;

// Opens the window on a list rebuilt each time, since the receivables may have changed since the
// last print. Returns true when the user validated; FListeTiers and FDestinationImpression then
// hold the choice.
bool TFormSelEditionCreance::AfficherFeuille(bool AffDateEdition) {
  CreerListeTmpCreance(ListeSelection);
  FListe.clear();
  {
    std::unique_ptr<TKELQuery> q = KELBdd::CreerRequete(
        DataModuleBDDCommun().DatabaseTEMP(), Format("SELECT CPT_CODE, TIER_CODE, TIER_RS FROM %s ORDER BY CPT_CODE, TIER_CODE", ListeSelection));
    // The accounts are trimmed here and the typed text is trimmed too, so that padding does not
    // prevent a match.
    for (; !q->Eof(); q->Next()) FListe.push_back({Trim(q->FieldByName("CPT_CODE").AsString()), q->FieldByName("TIER_CODE").AsInteger()});
  }
  if (!FListe.empty()) {
    const QSignalBlocker b1(EditCompteDebut), b2(EditCompteFin);
    // Only an empty field receives a default, which is how a reused window keeps its earlier
    // range. The list being sorted, the front is the lowest account and the back the highest.
    // Text, third party code and name are set together, as Valider uses the first two as a pair.
    if (EditCompteDebut->text().isEmpty()) {
      EditCompteDebut->setText(QString::fromStdString(FListe.front().Compte));
      TiersDeb = FListe.front().TierCode;
      LabelDebut->setText(QString::fromStdString(RaisonSocialeTiers(TiersDeb)));
    }
    if (EditCompteFin->text().isEmpty()) {
      EditCompteFin->setText(QString::fromStdString(FListe.back().Compte));
      TiersFin = FListe.back().TierCode;
      LabelFin->setText(QString::fromStdString(RaisonSocialeTiers(TiersFin)));
    }
  }
  // To be set before the window is run: showEvent reads it to show the date group, and Valider to
  // know whether the date must be checked.
  FAfficherDateEdition = AffDateEdition;
  return ExecuterModal(*this) == mrOk;
}

void TFormSelEditionCreance::showEvent(QShowEvent* Event) {
  TFicheBDD::showEvent(Event);
  // Today's date comes back at each showing, unlike the account range. With the group hidden, this
  // is also the date that GetDateEdition returns.
  EditDate->setText(QString::fromStdString(DateToStr(std::floor(Now()))));
  GroupeDate->setVisible(FAfficherDateEdition);
  // Without its date the window is shorter by the date's group.
  adjustSize();
  BtnApercu->setFocus();
}

// Finds the third party behind a typed account. The start takes the lowest code of the account and
// the end the highest, so the account is covered whole: with codes 3, 7 and 12, the start gives 3
// and the end 12. Until an exact account is typed, the code stays at -1 and the name empty.
void TFormSelEditionCreance::CompteTape(bool Fin) {
  QLineEdit* edit = Fin ? EditCompteFin : EditCompteDebut;
  const std::string texte = Trim(edit->text().toStdString());
  int32_t& tiers = Fin ? TiersFin : TiersDeb;
  QLabel* nom = Fin ? LabelFin : LabelDebut;
  bool trouve = false;
  // True as soon as one account begins with the text. It spares a query when nothing in the list
  // can match; typing "41" passes for an account 411000, though the exact search below still finds
  // nothing.
  for (const TTiersSelection& t : FListe) trouve = trouve || t.Compte.rfind(texte, 0) == 0;
  // Cleared before the early returns, so the code and name of the previous text never stay beside
  // a new one.
  tiers = -1;
  nom->clear();
  if (!trouve) return;
  std::unique_ptr<TKELQuery> q = KELBdd::CreerRequete(
      DataModuleBDDCommun().DatabaseTEMP(), Format("SELECT %s(TIER_CODE) as NUM_TIERS FROM %s WHERE (CPT_CODE = %s)", Fin ? "MAX" : "MIN",
                                                   ListeSelection, KELValSQLJet::Instance().Texte(texte)));
  // MIN or MAX without grouping gives one row even when no account matches, with a null in it. The
  // end-of-data test alone would let that null through as a code.
  if (q->Eof() || q->FieldByName("NUM_TIERS").IsNull()) return;
  tiers = q->FieldByName("NUM_TIERS").AsInteger();
  nom->setText(QString::fromStdString(RaisonSocialeTiers(tiers)));
}

// The picker moves the query itself, so the choice is read from its current row. Cancelling leaves
// the field, code and name as they were. The exact third party of the row is kept, even when its
// account has several.
void TFormSelEditionCreance::Choisir(bool Fin) {
  std::unique_ptr<TKELQuery> q = KELBdd::CreerRequete(
      DataModuleBDDCommun().DatabaseTEMP(), Format("SELECT CPT_CODE, TIER_CODE, TIER_RS FROM %s ORDER BY CPT_CODE, TIER_CODE", ListeSelection));
  if (!ChoisirCreances(*q, "Compte clients", "CPT_CODE", false,
                       {{"CPT_CODE", "Compte clients"}, {"TIER_CODE", "Code tiers"}, {"TIER_RS", "Raison sociale"}}))
    return;
  (Fin ? EditCompteFin : EditCompteDebut)->setText(QString::fromStdString(Trim(q->FieldByName("CPT_CODE").AsString())));
  (Fin ? TiersFin : TiersDeb) = q->FieldByName("TIER_CODE").AsInteger();
  (Fin ? LabelFin : LabelDebut)->setText(QString::fromStdString(q->FieldByName("TIER_RS").AsString()));
}

void TFormSelEditionCreance::Valider(int Destination) {
  // Checked only when the date is shown. A refusal leaves the window open with the focus on the
  // field, and nothing of the choice is stored.
  if (FAfficherDateEdition && GetDateEdition() == 0) {
    KelMessageDlg::Afficher("La date d'édition n'est pas valide !", mtWarning, mbOKSeul, 0);
    EditDate->setFocus();
    return;
  }
  // The range is turned into a list of third parties now, from the rows loaded at opening. A list
  // with nobody in it is not refused here; ActiverImpression deals with it.
  FListeTiers = TiersEditionCreance(FListe, Trim(EditCompteDebut->text().toStdString()), TiersDeb, Trim(EditCompteFin->text().toStdString()),
                                    TiersFin);
  FDestinationImpression = Destination;
  done(mrOk);
}

// 0 means "no valid date", and Valider relies on it. The result of the conversion is tested, so a
// value left in d by a failed attempt is not returned.
TDateTime TFormSelEditionCreance::GetDateEdition() const {
  TDateTime d = 0;
  return TryStrToDate(EditDate->text().toStdString(), d) ? d : 0;
}

// Runs one statement from choice to output: selection, transfer of the choice, building of the
// data, then printer or preview. A cancelled selection or an empty statement ends it without
// output.
void LancerEditionCreance(TEditionCreance& Edition, QWidget* Parent) {
  // One selection window per launching window, kept from one print to the next with the range typed.
  std::unique_ptr<TFormSelEditionCreance> locale;
  // Restricted to direct children, so a selection window belonging to some nested window is not
  // picked up with its own range.
  TFormSelEditionCreance* existante =
      Parent != nullptr ? Parent->findChild<TFormSelEditionCreance*>(QString(), Qt::FindDirectChildrenOnly) : nullptr;
  if (existante == nullptr) {
    if (Parent != nullptr) {
      // The parent owns this one and destroys it with itself, which is what lets the next call
      // find it again. Without a parent, locale owns the window and its range is lost on return.
      existante = new TFormSelEditionCreance(Parent);
    } else {
      locale = std::make_unique<TFormSelEditionCreance>();
      existante = locale.get();
    }
  }
  TFormSelEditionCreance& selection = *existante;
  if (!selection.AfficherFeuille(Edition.AfficherLaDate())) return;
  // The list and date have to be in the statement before ActiverImpression, which builds the data
  // from them.
  Edition.ListeTiers = selection.FListeTiers;
  Edition.DateEdition = selection.GetDateEdition();
  // The user has already been told by ActiverImpression, so nothing more is shown.
  if (!Edition.ActiverImpression()) return;
  if (selection.FDestinationImpression == 1) {
    QPrinter imprimante;
    ImprimerQuickRep(Edition.Rapport(), imprimante);
  } else {
    Edition.PrevisualiserModal();
  }
}

// ---- Integration ------------------------------------------------------------------------------------------------

TIQRAsDouteux::TIQRAsDouteux(std::string Classe, std::function<std::unique_ptr<TEditionCreance>()> Fabrique, std::string Titre)
    : TIQRFeuilleAssistant(Titre, false), FClasse(std::move(Classe)), FTitre(std::move(Titre)), FFabrique(std::move(Fabrique)) {}

TIQRAsDouteux::~TIQRAsDouteux() = default;

// Prepares the statement without a window or a message: the factory creates the form, the list of
// third parties is loaded by the program, and FLignes records whether there is something to print.
void TIQRAsDouteux::Preparer() {
  FEdition = FFabrique();
  // The class name makes the table distinct for each statement, so items prepared in the same
  // batch do not overwrite each other's list. It has to be set before ChargerListeTiers, which
  // writes to that table.
  FEdition->TableTmpListe = "TMP_LISTE_CREANCE_" + FClasse;
  FEdition->ChargerListeTiers();
  FLignes = FEdition->Construire();
}

// Registers how to create each item, not the items themselves. The factories are nested: the outer
// one makes the item when asked, the inner one makes the form only in Preparer. The name is given
// twice, as the registration key and as the item's class, and the two must stay equal.
void EnregistrerEditionsCreances() {
  EnregistrerClasseIntegrationQR("TIQRAsDouteuxFicheClient", [] {
    return std::make_unique<TIQRAsDouteux>("TIQRAsDouteuxFicheClient", [] { return std::make_unique<TFormEditionFicheClientDouteux>(); },
                                           "Fiche de clients douteux");
  });
  EnregistrerClasseIntegrationQR("TIQRAsDouteuxIncidenceResultat", [] {
    return std::make_unique<TIQRAsDouteux>("TIQRAsDouteuxIncidenceResultat", [] { return std::make_unique<TFormEditionIncidenceResultat>(); },
                                           "Incidence sur le résultat");
  });
  EnregistrerClasseIntegrationQR("TIQRAsDouteuxRecapFactureImpaye", [] {
    return std::make_unique<TIQRAsDouteux>("TIQRAsDouteuxRecapFactureImpaye",
                                           [] { return std::make_unique<TFormEditionAsRecapFactureImpaye>(); },
                                           "Etat récapitulatif des factures impayées");
  });
  EnregistrerClasseIntegrationQR("TIQRAsDouteuxTableauCreance", [] {
    auto e = std::make_unique<TIQRAsDouteux>("TIQRAsDouteuxTableauCreance", [] { return std::make_unique<TFormEditionTableauCreance>(); },
                                             "Etat des créances douteuses et de leurs provisions");
    // Must agree with the orientation set in TFormEditionTableauCreance, the one landscape
    // statement registered here.
    e->FPaysage = true;
    return e;
  });
  EnregistrerClasseIntegrationQR("TIQRAsDouteuxCreancesIrrecouvrables", [] {
    return std::make_unique<TIQRAsDouteux>("TIQRAsDouteuxCreancesIrrecouvrables",
                                           [] { return std::make_unique<TFormEditionCreancesIrrecouvrables>(); },
                                           "Etats des Créances Irrécouvrables");
  });
}

}  // namespace kel
