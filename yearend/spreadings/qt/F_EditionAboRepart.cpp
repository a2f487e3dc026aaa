// The prints of the subscriptions and spreadings and their selection window (see F_EditionAboRepart.h).
#include "yearend/spreadings/qt/F_EditionAboRepart.h"

#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QVBoxLayout>

#include "data/KELBdd.h"
#include "data/U_KELQuery.h"
#include "dossier/context/ContexteDossier.h"
#include "foundation/Conversions.h"
#include "foundation/DocumentRTF.h"
#include "foundation/Format.h"
#include "foundation/KELFormater.h"
#include "reports/U_EditionTableau.h"
#include "reports/U_QRPlacement.h"
#include "ui/qt/ChoixEnreg.h"

#include <cmath>
#include "yearend/spreadings/AboRepart.h"
#include "yearend/spreadings/qt/OutilsAboRepartQt.h"

namespace kel {

using namespace aborepartqt;

namespace {

// Width shared by the title, period line, record background and footer of the list. Its columns
// must stay inside it: the furthest one starts at 222, is 24 wide and so ends at 246. The
// follow-up, in portrait, uses 190 instead.
constexpr double LargeurPage = 277;

std::string Montant(Currency C) { return KELFormater::Nombre(C, ktcMonnetaire); }
// Values up to 1 print blank, which covers the 0 that DateChamp returns for a null field.
std::string Date(TDateTime D) { return D > 1 ? KELFormater::Date(D) : std::string(); }
// A zero amount prints blank.
std::string MontantOuVide(Currency C) { return C == Currency() ? std::string() : Montant(C); }

// An amount's cell: a label printing the amount, so that the edition base fits one too wide for its column (a
// smaller font, then no blanks).
TQRLabel& MontantQR(TQRCustomBand& Bande, const char* Nom, std::function<std::string()> Valeur, double Gauche, double Haut,
                    double Largeur) {
  // The label starts without text and asks for its value at the moment it prints, when the current
  // line is known. Valeur is moved into the handler because the label outlives this call.
  TQRLabel& l = qr::Libelle(Bande, Nom, std::string(), Gauche, Haut, Largeur, taDroite);
  l.OnPrint = [Valeur = std::move(Valeur)](TQRCustomLabel&, std::string& Texte) { Texte = Valeur(); };
  return l;
}

// The rows of a work table of DB_TEMP in their order.
std::unique_ptr<TKELQuery> LireTable(const char* Table) {
  // The order on TMP_CODE matters beyond the look of the page: the groups of the reports break
  // when their key changes, so the lines of one record have to follow each other.
  std::unique_ptr<TKELQuery> q = KELBdd::CreerRequete("DB_TEMP", std::string("SELECT * FROM ") + Table + " ORDER BY TMP_CODE", false);
  q->Open();
  return q;
}

TDateTime DateChamp(TKELQuery& Q, const char* Champ) {
  return Q.FieldByName(Champ).IsNull() ? 0 : std::floor(Q.FieldByName(Champ).AsDateTime());
}

}  // namespace

// ---- The base ---------------------------------------------------------------------------------------------------

TFormEditionAboRepartBase::TFormEditionAboRepartBase(QWidget* Parent) : TFicheBDDEdition(Parent) {
  FctCode = "RABO";
  // The two derived reports each build their own page header band.
  EnteteAuto = false;
  GestionMilliard = true;
  // Landscape is the default for both reports; the follow-up changes it to portrait in its own
  // constructor.
  FRapport.Page.Orientation = TQROrientation::poLandscape;
  // The index moves before it is tested. With three lines it goes from -1 to 0, 1 and 2, each
  // announced as available, then to 3, which ends the report. An empty list ends at the first
  // call.
  FRapport.OnNeedData = [this](TQuickRep&, bool& Encore) {
    ++FLigne;
    Encore = FLigne < NombreLignes();
  };
  // Going back to -1 at the start of each run lets the loaded lines be printed again from the
  // first one, without reading the work table again.
  FRapport.BeforePrint = [this](TQuickRep&) { FLigne = -1; };
}

TFormEditionAboRepartBase::~TFormEditionAboRepartBase() = default;

// The work tables are dropped as soon as the window is hidden. Nothing in the reports needs them
// by then, since the lines were copied into FLignes when the edition was launched.
void TFormEditionAboRepartBase::hideEvent(QHideEvent* Event) {
  TFicheBDDEdition::hideEvent(Event);
  TEditionAboRepart::DetruireTables();
}

TQRLabel& TFormEditionAboRepartBase::Libelle(TQRCustomBand& Bande, const std::string& Nom, const std::string& Texte,
                                             double Gauche, double Haut, double Largeur, TAlignementTexte Alignement,
                                             uint8_t Style) {
  return qr::Libelle(Bande, Nom.c_str(), Texte, Gauche, Haut, Largeur, Alignement, 8, Style);
}

// Valeur is kept as a function and not evaluated here, so a band built once in the constructor
// prints the values of whichever line is current.
TQRExpr& TFormEditionAboRepartBase::Expression(TQRCustomBand& Bande, const std::string& Nom,
                                               std::function<std::string()> Valeur, double Gauche, double Haut,
                                               double Largeur, TAlignementTexte Alignement, uint8_t Style) {
  return qr::Expression(Bande, Nom.c_str(), std::move(Valeur), Gauche, Haut, Largeur, Alignement, Style);
}

// Positions are worked out from the width so that both reports share the footer. For 277 the date
// starts at 113.5 and the time at 135.5; for 190 they start at 70 and 92. The time begins exactly
// where the 22 of the date ends, so the two read as one text.
void TFormEditionAboRepartBase::PiedDePage(double Largeur) {
  auto& pied = FRapport.AjouterBande(TQRBandType::rbPageFooter, "QRBandPied");
  pied.Height = 7;
  Expression(pied, "QRLabelCabinet", [] { return RaisonSocialeCabinet(); }, 0, 2, 100);
  auto& date = pied.Ajouter<TQRSysData>("QRSysDataDate");
  date.Data = TQRSysDataType::qrsDate;
  date.Left = Largeur / 2 - 25, date.Top = 2, date.Width = 22, date.Height = 4, date.Font.Taille = 8;
  auto& heure = pied.Ajouter<TQRSysData>("QRSysDataHeure");
  heure.Data = TQRSysDataType::qrsTime;
  heure.Text = "- ";
  heure.Left = Largeur / 2 - 3, heure.Top = 2, heure.Width = 22, heure.Height = 4, heure.Font.Taille = 8;
  AjouterNumeroPage(pied, Largeur).Top = 2;
}

// ---- The list ----------------------------------------------------------------------------------------------------

TFormEditionListeAboRepart::TFormEditionListeAboRepart(QWidget* Parent) : TFormEditionAboRepartBase(Parent) {
  setObjectName("FormEditionListeAboRepart");
  FRapport.Name = "QuickRepListeAboRepart";
  // Read at each use and not once, because the constructor runs before Parametres is filled and
  // the same bands serve the simple and the detailed list.
  const auto detaille = [this] { return Parametres.FTypeEdition == 1; };
  auto& entete = FRapport.AjouterBande(TQRBandType::rbPageHeader, "QRBandEntete");
  entete.Height = 34;
  FEntete = &entete;
  // The dossier is looked up when the page prints, so a report built earlier still shows the one
  // that is open then.
  Expression(entete, "QRLabelDossier", [] { return Format(" %s - %s", RepertoireDossierEnCours(), NomDossier()); }, 0, 0, 150);
  FTitre = &Libelle(entete, "QRLabelTitre", "", 0, 6, LargeurPage, taCentre, fsGras);
  FTitre->Font.Taille = 12;
  FTitre->Height = 6;
  Expression(entete, "QRLabelPeriode",
             [this] { return "Du " + Date(Parametres.FDateDeb) + " au " + Date(Parametres.FDateFin); }, 0, 13, LargeurPage,
             taCentre);
  // Positions and widths repeat those of the QRExpr fields in the record band below; a column
  // moved here has to be moved there too.
  const struct {
    const char *Nom, *Texte;
    double Gauche, Largeur;
    TAlignementTexte Alignement;
  } colonnes[] = {{"Jour", "Jour", 0, 10, taGauche},       {"Code", "Code", 11, 28, taGauche},
                  {"Libelle", "Libellé", 40, 70, taGauche}, {"Tiers", "Tiers", 111, 24, taGauche},
                  {"PerDeb", "Pér Deb", 136, 20, taGauche}, {"Montant", "Montant ", 157, 26, taDroite},
                  {"Per", "Pér.", 185, 10, taGauche},       {"GED", "GED", 196, 10, taGauche},
                  {"Jnl", "Jnl", 207, 12, taGauche},        {"PerFin", "Pér Fin", 220, 20, taGauche}};
  for (const auto& c : colonnes)
    Libelle(entete, std::string("QRLabel") + c.Nom, c.Texte, c.Gauche, 22, c.Largeur, c.Alignement, fsGras);
  const struct {
    const char *Nom, *Texte;
    double Gauche, Largeur;
    TAlignementTexte Alignement;
  } detail[] = {{"Date", "Date", 11, 20, taGauche},
                {"LibEcr", "Libellé de l'écriture", 40, 90, taGauche},
                {"MontantEch", "Montant Ech.", 157, 26, taDroite},
                {"DateGen", "Date génération", 196, 24, taGauche},
                {"CollabGen", "Collab. saisie", 222, 24, taGauche}};
  for (const auto& c : detail) {
    // Names are built as "QRLabel" plus the entry's Nom, "Date" giving "QRLabelDate". The header's
    // BeforePrint looks these titles up by that full name and would pass over a renamed one
    // without a word. They start disabled and appear only in the detailed list.
    TQRLabel& l = Libelle(entete, std::string("QRLabel") + c.Nom, c.Texte, c.Gauche, 27, c.Largeur, c.Alignement, fsGras);
    l.Enabled = false;
  }
  entete.BeforePrint = [detaille](TQRCustomBand& Bande, bool&) {
    for (const char* n : {"QRLabelDate", "QRLabelLibEcr", "QRLabelMontantEch", "QRLabelDateGen", "QRLabelCollabGen"})
      if (TQRPrintable* p = Bande.Trouver(n)) p->Enabled = detaille();
  };

  // No bounds are checked here, so this may be called only while a line is current. The group
  // keys, which can be asked for outside that range, go through valide first, as Ligne() runs from
  // -1 to NombreLignes().
  const auto l = [this]() -> const TLigneListeAboRepart& { return FLignes[Ligne()]; };
  const auto valide = [this] { return Ligne() >= 0 && Ligne() < NombreLignes(); };
  auto& type = FRapport.AjouterBande<TQRGroup>(TQRBandType::rbGroupHeader, "QRGroupType");
  type.Height = 7;
  // A change of this key starts a new type heading, which relies on the lines arriving grouped by
  // type.
  type.Expression = [l, valide] { return valide() ? std::to_string(l().ArType) : std::string(); };
  Expression(type, "QRExprType", [l] { return TEditionAboRepart::LibelleType(l().ArType); },
             0, 1, 150, taGauche, fsGras);

  auto& fiche = FRapport.AjouterBande<TQRGroup>(TQRBandType::rbGroupHeader, "QRGroupCode");
  fiche.Height = 5;
  // When the schedule of a record runs over a page, its heading line is printed again at the top
  // of the next one.
  fiche.ReprintOnNewPage = true;
  // The type is put in front of the code so that a subscription and a spreading with the same code
  // remain two groups: code "A1" gives "0A1" for type 0 and "1A1" for any other type.
  fiche.Expression = [l, valide] { return valide() ? l().ArType == 0 ? "0" + l().ArCode : "1" + l().ArCode : std::string(); };
  auto& fond = fiche.Ajouter<TQRShape>("QRShapeFond");
  fond.Left = 0, fond.Top = 0, fond.Width = LargeurPage, fond.Height = 5;
  fond.PenColor = clWhite;
  fond.BrushStyle = bsSolid;
  // The background is chosen at print time: tinted in the detailed list, where it sets the record
  // apart from its schedule lines, white in the simple one. The pen takes the same colour so that
  // no outline shows.
  fiche.BeforePrint = [&fond, detaille](TQRCustomBand&, bool&) {
    fond.BrushColor = detaille() ? static_cast<TColor>(16710906) : clWhite;
    fond.PenColor = fond.BrushColor;
  };
  Expression(fiche, "QRExprJour", [l] { return TEditionAboRepart::JourEdition(l().ArJour); }, 0, 0.5, 10);
  Expression(fiche, "QRExprCode", [l] { return l().ArCode; }, 11, 0.5, 28);
  Expression(fiche, "QRExprLibelle", [l] { return l().ArLib; }, 40, 0.5, 70);
  Expression(fiche, "QRExprTiers", [l] { return l().ArTiers; }, 111, 0.5, 24);
  Expression(fiche, "QRExprDeb", [l] { return Date(l().ArDeb); }, 136, 0.5, 20);
  MontantQR(fiche, "QRExprMontant", [l] { return Montant(l().ArMontant); }, 157, 0.5, 26);
  Expression(fiche, "QRExprPer", [l] { return TEditionAboRepart::AbregePeriodicite(l().ArPeriodicite); }, 185, 0.5, 10);
  // LancerImpression turns a null DAA_ID into -1, so the column stays blank for it.
  Expression(fiche, "QRExprGED", [l] { return l().DaaId > 0 ? "GED" : ""; }, 196, 0.5, 10);
  Expression(fiche, "QRExprJnl", [l] { return l().ArJnl; }, 207, 0.5, 12);
  Expression(fiche, "QRExprFin", [l] { return Date(l().ArFin); }, 220, 0.5, 20);
  // The comment under the record, as high as its text.
  auto& commentaire = FRapport.AjouterEnfant(fiche, "QRChildCommentaire");
  commentaire.Height = 5;
  TQRExpr& texte =
      Expression(commentaire, "QRRichTextCommentaire", [l] { return TexteVisibleCommentaire(l().ArCommentaire); }, 11, 0.5, 229);
  // The text wraps over its width of 229 and stretches downwards, so the band height of 5 is only
  // a starting value.
  texte.WordWrap = true;
  texte.AutoStretch = true;
  // A record whose comment is empty or only blanks skips the band, so it leaves no gap under the
  // record.
  commentaire.BeforePrint = [l](TQRCustomBand&, bool& Imprimer) { Imprimer = !Trim(l().ArCommentaire).empty(); };

  auto& ligne = FRapport.AjouterBande(TQRBandType::rbDetail, "QRBandDetail");
  ligne.Height = 5;
  // The simple list still runs through every schedule line but prints none of them; only the group
  // bands remain. A record with twelve lines therefore gives a single row.
  ligne.BeforePrint = [detaille](TQRCustomBand&, bool& Imprimer) { Imprimer = detaille(); };
  Expression(ligne, "QRExprDate", [l] { return Date(l().ArdDate); }, 11, 0.5, 20);
  // The entry label is computed for the date of the schedule line from the record's own label, its
  // entry label and its periodicity, so it can differ from one line to the next.
  Expression(ligne, "QRExprLibEcr",
             [l] { return GestionLibelle(l().ArdDate, l().ArLib, l().ArLibEcr, l().ArPeriodicite, l().ArPerLib); }, 40, 0.5,
             115);
  MontantQR(ligne, "QRExprMontantEch", [l] { return Montant(l().ArdMontant); }, 157, 0.5, 26);
  // Without an entry code of at least 1 nothing has been generated for this line, and the
  // generation date and collaborator are left blank.
  Expression(ligne, "QRExprDateGen", [l] { return l().EcrCode >= 1 ? Date(l().DateGen) : std::string(); }, 196, 0.5, 24);
  Expression(ligne, "QRExprCollabGen", [l] { return l().EcrCode >= 1 ? l().ColGen : std::string(); }, 222, 0.5, 24);
  PiedDePage(LargeurPage);
  DefinirQuickRep(FRapport);
}

// Parametres must be filled before the call; the print handlers read it again later. The work
// table is copied whole into FLignes, and the result tells the caller whether there is anything to
// preview.
bool TFormEditionListeAboRepart::LancerImpression() {
  // Cleared before the build, so that a failed launch leaves no lines of the previous one and
  // returns false.
  FLignes.clear();
  if (TEditionAboRepart::LancerImpression(Parametres)) {
    std::unique_ptr<TKELQuery> q = LireTable(TEditionAboRepart::TableListe);
    for (; !q->Eof(); q->Next()) {
      TLigneListeAboRepart l;
      l.ArCode = q->FieldByName("AR_CODE").AsString();
      l.ArLib = q->FieldByName("AR_LIB").AsString();
      l.ArTiers = q->FieldByName("AR_TIERS").AsString();
      l.ArJnl = q->FieldByName("AR_JNL").AsString();
      l.ArJour = q->FieldByName("AR_JOUR").AsString();
      l.ArLibEcr = q->FieldByName("AR_LIB_ECR").AsString();
      l.ArCommentaire = q->FieldByName("AR_COMMENTAIRE").AsString();
      l.ColGen = q->FieldByName("COL_GEN").AsString();
      l.ArMontant = q->FieldByName("AR_MONTANT").AsCurrency();
      l.ArdMontant = q->FieldByName("ARD_MONTANT").AsCurrency();
      l.ArType = q->FieldByName("AR_TYPE").AsInteger();
      l.ArPeriodicite = q->FieldByName("AR_PERIODICITE").AsInteger();
      // Null becomes -1 to keep it apart from a real identifier; the value is read as a floating
      // number and then cut to an integer.
      l.DaaId = q->FieldByName("DAA_ID").IsNull() ? -1 : static_cast<int32_t>(q->FieldByName("DAA_ID").AsFloat());
      l.EcrCode = q->FieldByName("ECR_CODE").AsInteger();
      l.ArDeb = DateChamp(*q, "AR_DEB");
      l.ArFin = DateChamp(*q, "AR_FIN");
      l.ArdDate = DateChamp(*q, "ARD_DATE");
      l.DateGen = DateChamp(*q, "DATE_GEN");
      l.ArPerLib = q->FieldByName("AR_PER_LIB").AsBoolean();
      FLignes.push_back(std::move(l));
    }
  }
  // The title is set at each launch and not in the constructor, since the same instance prints the
  // simple and the detailed list in turn.
  const std::string titre = TEditionAboRepart::TitreListe(Parametres.FTypeEdition == 1);
  FTitre->Caption = titre;
  FRapport.ReportTitle = titre;
  // The simple list gives up the 5 units taken by the second row of titles, which starts at 27 and
  // is disabled in that case: 34 - 5 = 29.
  FEntete->Height = Parametres.FTypeEdition == 1 ? 34 : 29;
  return !FLignes.empty();
}

// ---- The follow-up ------------------------------------------------------------------------------------------------

TFormEditionAboSuiviEcr::TFormEditionAboSuiviEcr(QWidget* Parent) : TFormEditionAboRepartBase(Parent) {
  setObjectName("FormEditionAboSuiviEcr");
  FRapport.Name = "QuickRepAboSuiviEcr";
  // Replaces the landscape set by the base constructor, which has already run.
  FRapport.Page.Orientation = TQROrientation::poPortrait;
  auto& entete = FRapport.AjouterBande(TQRBandType::rbPageHeader, "QRBandEntete");
  entete.Height = 32;
  Expression(entete, "QRLabelDossier", [] { return Format(" %s - %s", RepertoireDossierEnCours(), NomDossier()); }, 0, 0, 120);
  FTitre = &Libelle(entete, "QRLabelTitre", "", 0, 6, 190, taCentre, fsGras);
  FTitre->Font.Taille = 12;
  FTitre->Height = 6;
  Expression(entete, "QRLabelPeriode",
             [this] { return "DU " + Date(Parametres.FDateDeb) + " AU " + Date(Parametres.FDateFin); }, 0, 13, 190, taCentre);
  // Titles stand on two levels like the data: code and label of the record at 21, columns of its
  // entry lines at 26. The last column, 168 plus 22, ends right at the width of 190.
  Libelle(entete, "QRLabelCode", "Code", 0, 21, 30, taGauche, fsGras);
  Libelle(entete, "QRLabelLibelle", "Libellé", 31, 21, 80, taGauche, fsGras);
  const struct {
    const char *Nom, *Texte;
    double Gauche, Largeur;
    TAlignementTexte Alignement;
  } colonnes[] = {{"Date", "Date", 4, 18, taGauche},          {"LibEcr", "Libellé écriture", 23, 50, taGauche},
                  {"Compte", "Compte", 74, 24, taGauche},       {"Intitule", "Intitulé", 99, 45, taGauche},
                  {"Debit", "Débit", 145, 22, taDroite},        {"Credit", "Crédit", 168, 22, taDroite}};
  for (const auto& c : colonnes)
    Libelle(entete, std::string("QRLabel") + c.Nom, c.Texte, c.Gauche, 26, c.Largeur, c.Alignement, fsGras);

  // As in the list, the index is not checked, so the group key tests it through valide before
  // reading the line.
  const auto l = [this]() -> const TLigneSuiviEcrAbo& { return FLignes[Ligne()]; };
  const auto valide = [this] { return Ligne() >= 0 && Ligne() < NombreLignes(); };
  auto& fiche = FRapport.AjouterBande<TQRGroup>(TQRBandType::rbGroupHeader, "QRGroupCode");
  fiche.Height = 6;
  fiche.ReprintOnNewPage = true;
  // The key is the code alone, without the type prefix used by the list.
  fiche.Expression = [l, valide] { return valide() ? l().ArCode : std::string(); };
  Expression(fiche, "QRExprCode", [l] { return l().ArCode; }, 0, 0.5, 30, taGauche, fsGras);
  Expression(fiche, "QRExprLibelle", [l] { return l().ArLib; }, 31, 0.5, 100, taGauche, fsGras);
  auto& trait = fiche.Ajouter<TQRShape>("QRShapeSeparateur");
  trait.Shape = TQRShapeType::qrsHorLine;
  // The rule lies inside the band: from 5.5, with a height of 0.3, it ends at 5.8 out of 6.
  trait.Left = 0, trait.Top = 5.5, trait.Width = 190, trait.Height = 0.3;

  auto& ligne = FRapport.AjouterBande(TQRBandType::rbDetail, "QRBandDetail");
  ligne.Height = 5;
  Expression(ligne, "QRExprDate", [l] { return Date(l().Date); }, 4, 0.5, 18);
  Expression(ligne, "QRExprLibEcr", [l] { return l().LeLib; }, 23, 0.5, 50);
  Expression(ligne, "QRExprCompte", [l] { return l().CptCode; }, 74, 0.5, 24);
  Expression(ligne, "QRExprIntitule", [l] { return l().CptLib; }, 99, 0.5, 45);
  // An entry line normally carries one side only, so the zero of the other side prints blank
  // instead of as an amount.
  MontantQR(ligne, "QRExprDebit", [l] { return MontantOuVide(l().LeDebPiv); }, 145, 0.5, 22);
  MontantQR(ligne, "QRExprCredit", [l] { return MontantOuVide(l().LeCrePiv); }, 168, 0.5, 22);
  PiedDePage(190);
  DefinirQuickRep(FRapport);
}

// Same course as the list: Parametres first, then the work table built and copied into FLignes,
// then true if at least one line was loaded.
bool TFormEditionAboSuiviEcr::LancerEdition() {
  FLignes.clear();
  if (TEditionAboRepart::LancerEdition(Parametres)) {
    std::unique_ptr<TKELQuery> q = LireTable(TEditionAboRepart::TableSuivi);
    for (; !q->Eof(); q->Next()) {
      TLigneSuiviEcrAbo l;
      l.ArCode = q->FieldByName("AR_CODE").AsString();
      l.ArLib = q->FieldByName("AR_LIB").AsString();
      l.LeLib = q->FieldByName("LE_LIB").AsString();
      l.CptCode = q->FieldByName("CPT_CODE").AsString();
      l.CptLib = q->FieldByName("CPT_LIB").AsString();
      l.LeDebPiv = q->FieldByName("LE_DEB_PIV").AsCurrency();
      l.LeCrePiv = q->FieldByName("LE_CRE_PIV").AsCurrency();
      // The date is stored in three parts, year and month from the entry and day from its line,
      // and has to be put together again.
      const int32_t a = q->FieldByName("ECR_ANNEE").AsInteger(), m = q->FieldByName("ECR_MOIS").AsInteger(),
                    j = q->FieldByName("LE_JOUR").AsInteger();
      TDateTime d = 0;
      // The ranges are tested before the conversion, which then rejects days the month does not
      // have: 2023, 2, 30 passes the first tests but fails in TryEncodeDate. The line is kept all
      // the same, with its date left at the initial value.
      if (a > 0 && m >= 1 && m <= 12 && j >= 1 && TryEncodeDate(a, m, j, d)) l.Date = d;
      FLignes.push_back(std::move(l));
    }
  }
  // The type goes in as it is, whereas the list reduces it to detailed or not.
  const std::string titre = TEditionAboRepart::TitreSuivi(Parametres.FTypeEdition);
  FTitre->Caption = titre;
  FRapport.ReportTitle = titre;
  return !FLignes.empty();
}

// ---- The selection window -----------------------------------------------------------------------------------------

TFormSelEditionAboRepart::TFormSelEditionAboRepart(TFormEditionListeAboRepart& Liste, TFormEditionAboSuiviEcr& Suivi,
                                                   QWidget* Parent)
    : TFicheBDD(Parent), FListe(Liste), FSuivi(Suivi) {
  setObjectName("FormSelEditionAboRepart");
  EditCodeDeb = new QLineEdit(this);
  EditCodeDeb->setObjectName("EditCodeDeb");
  EditCodeFin = new QLineEdit(this);
  EditCodeFin->setObjectName("EditCodeFin");
  // Edit is captured by value because the handler outlives this constructor. ChoisirCode is looked
  // up at the click, so it may be assigned after the buttons are made, as happens below.
  const auto choix = [this](const char* Nom, QLineEdit* Edit) {
    auto* b = new QToolButton(this);
    b->setObjectName(Nom);
    b->setText("...");
    connect(b, &QToolButton::clicked, this, [this, Edit] {
      Executer([this, Edit] { ChoisirCode(*Edit); });
    });
    return b;
  };
  BitBtnCodeDeb = choix("BitBtnCodeDeb", EditCodeDeb);
  BitBtnCodeFin = choix("BitBtnCodeFin", EditCodeFin);
  MaskEditDateDeb = new QLineEdit(this);
  MaskEditDateDeb->setObjectName("MaskEditDateDeb");
  MaskEditDateDeb->setInputMask("99/99/0000;_");
  MaskEditDateFin = new QLineEdit(this);
  MaskEditDateFin->setObjectName("MaskEditDateFin");
  MaskEditDateFin->setInputMask("99/99/0000;_");
  ComboBoxPeriodicite = new QComboBox(this);
  ComboBoxPeriodicite->setObjectName("ComboBoxPeriodicite");
  // The order of these items is part of the contract with Apercu, which derives the periodicity
  // from the position. An item inserted or moved would shift the filter.
  ComboBoxPeriodicite->addItems({"Toutes", "Mensuelle", "Bimensuelle", "Trimestrielle", "Semestrielle", "Annuelle"});
  // The two buttons get no text here: their meaning depends on FEcriture, and Preparer names them
  // at each opening.
  RadioType0 = new QRadioButton(this);
  RadioType0->setObjectName("RadioType0");
  RadioType1 = new QRadioButton(this);
  RadioType1->setObjectName("RadioType1");
  BitBtnApercu = Bouton(this, "BitBtnApercu", "&Aperçu...");
  BitBtnFermer = Bouton(this, "BitBtnFermer", "&Fermer");
  connect(BitBtnApercu, &QPushButton::clicked, this, [this] { Executer([this] { Apercu(); }); });
  connect(BitBtnFermer, &QPushButton::clicked, this, [this] { done(mrCancel); });
  // Kept in a member so that the way a code is chosen can be replaced without touching the
  // buttons.
  ChoisirCode = [](QLineEdit& Edit) {
    return ChoisirDansEdit("DB_D_REVISION", "SELECT AR_CODE, AR_LIB FROM ABO_REPART ORDER BY AR_CODE", {"Code", "Libellé"}, Edit, 16);
  };

  auto* codes = new QGroupBox("Codes", this);
  {
    auto* g = new QGridLayout(codes);
    g->addWidget(new QLabel(QString::fromUtf8("Début"), codes), 0, 0), g->addWidget(EditCodeDeb, 0, 1), g->addWidget(BitBtnCodeDeb, 0, 2);
    g->addWidget(new QLabel("Fin", codes), 1, 0), g->addWidget(EditCodeFin, 1, 1), g->addWidget(BitBtnCodeFin, 1, 2);
  }
  auto* periode = new QGroupBox(QString::fromUtf8("Période"), this);
  {
    auto* g = new QGridLayout(periode);
    g->addWidget(new QLabel(QString::fromUtf8("Début"), periode), 0, 0), g->addWidget(MaskEditDateDeb, 0, 1);
    g->addWidget(new QLabel("Fin", periode), 1, 0), g->addWidget(MaskEditDateFin, 1, 1);
  }
  auto* per = new QGroupBox(QString::fromUtf8("Périodicité"), this);
  (new QHBoxLayout(per))->addWidget(ComboBoxPeriodicite);
  auto* type = new QGroupBox("Type", this);
  {
    auto* l = new QHBoxLayout(type);
    // Adding both buttons to this layout makes them children of the same group box, and Qt keeps
    // sibling radio buttons exclusive.
    l->addWidget(RadioType0);
    l->addWidget(RadioType1);
  }
  auto* boutons = new QHBoxLayout;
  boutons->addStretch();
  boutons->addWidget(BitBtnApercu);
  boutons->addWidget(BitBtnFermer);
  auto* principal = new QVBoxLayout(this);
  principal->addWidget(codes);
  principal->addWidget(periode);
  principal->addWidget(per);
  principal->addWidget(type);
  principal->addLayout(boutons);
  ApresCreation();
}

// FEcriture must be set before this runs, as it decides the caption and the meaning of the two
// radio buttons. Choices made at an earlier opening are not kept.
void TFormSelEditionAboRepart::Preparer() {
  const std::vector<TFicheAboRepart> fiches = TAboRepart::LireFiches();
  // The range proposed goes from the first to the last record read, thus covering the whole list;
  // with no records both codes are blank.
  EditCodeDeb->setText(fiches.empty() ? QString() : QString::fromStdString(fiches.front().Code));
  EditCodeFin->setText(fiches.empty() ? QString() : QString::fromStdString(fiches.back().Code));
  setWindowTitle(QString::fromUtf8(FEcriture ? "Suivi des écritures" : "Liste des abonnements et répartitions"));
  RadioType0->setText(QString::fromUtf8(FEcriture ? "Abonnement" : "Simple"));
  RadioType1->setText(QString::fromUtf8(FEcriture ? "Répartition" : "Détaillée"));
  RadioType0->setChecked(true);
  ComboBoxPeriodicite->setCurrentIndex(0);
  // The same default period as the generation window: start of the year up to the revision date,
  // or to the end of the year when none is set.
  MaskEditDateDeb->setText(TexteDate(DebutExercice()));
  MaskEditDateFin->setText(TexteDate(DateRevision() > 0 ? DateRevision() : FinExercice()));
}

void TFormSelEditionAboRepart::AfficherFeuille() {
  Preparer();
  ExecuterModal(*this);
}

// Only the two dates are checked. The focus goes to the field at fault before the message, so the
// user can type as soon as it is closed; for reversed dates that is the end date. Equal dates are
// accepted.
bool TFormSelEditionAboRepart::VerificationSaisie() {
  TDateTime deb = 0, fin = 0;
  if (!LireDate(MaskEditDateDeb, deb)) {
    MaskEditDateDeb->setFocus();
    Avertir("Veuillez saisir une date correcte (JJ/MM/AAAA) !");
    return false;
  }
  if (!LireDate(MaskEditDateFin, fin)) {
    MaskEditDateFin->setFocus();
    Avertir("Veuillez saisir une date correcte (JJ/MM/AAAA) !");
    return false;
  }
  if (deb > fin) {
    MaskEditDateFin->setFocus();
    Avertir("La date de fin est inférieure à la date de début !");
    return false;
  }
  return true;
}

void TFormSelEditionAboRepart::Apercu() {
  if (!VerificationSaisie()) return;
  TParamEditionAbo p;
  // The results are not tested again: VerificationSaisie has just read the same two fields with
  // success.
  LireDate(MaskEditDateDeb, p.FDateDeb);
  LireDate(MaskEditDateFin, p.FDateFin);
  p.FCodeDeb = Trim(EditCodeDeb->text().toStdString());
  p.FCodeFin = Trim(EditCodeFin->text().toStdString());
  // Position 0, "Toutes", becomes -1 for no filter; "Mensuelle" becomes 0 and so on up to
  // "Annuelle", 4.
  p.FPeriodicite = ComboBoxPeriodicite->currentIndex() - 1;
  // One value with two meanings: for the list, 0 is simple and 1 detailed; for the follow-up, 0 is
  // subscriptions and 1 spreadings.
  p.FTypeEdition = RadioType1->isChecked() ? 1 : 0;
  bool lignes = false;
  if (FEcriture) {
    // The parameters are copied into the report before it is launched, because both the loading
    // and the period line printed in the header read them from there.
    FSuivi.Parametres = p;
    lignes = FSuivi.LancerEdition();
    // Previewing depends on lines having been loaded; without any, the shared message below is
    // shown and the window stays open for another selection.
    if (lignes) FSuivi.Previsualiser();
  } else {
    FListe.Parametres = p;
    lignes = FListe.LancerImpression();
    if (lignes) FListe.Previsualiser();
  }
  if (!lignes) Avertir("Il n'y a aucune donnée à imprimer !");
}

}  // namespace kel
