// The generation control report window and its two prints (see F_GestionMessageErreur.h).
#include "edi/qt/F_GestionMessageErreur.h"

#include <QFont>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QShowEvent>
#include <QVBoxLayout>

#include "dossier/LancementProgrammes.h"
#include "dossier/U_UtilsGestionParametrage.h"
#include "dossier/context/ContexteDossier.h"
#include "edi/ControleGenerationEDI.h"
#include "edi/TraductionEDI.h"
#include "foundation/DocumentRTF.h"
#include "foundation/Format.h"
#include "foundation/LecteurRTF.h"
#include "foundation/log/EGestion.h"
#include "reports/U_EditionTableau.h"
#include "reports/U_QRPlacement.h"
#include "reports/U_QRRichText.h"
#include "reports/qt/U_QuickRepQt.h"
#include "reports/ui/U_FormPrevisuGen.h"
#include "ui/KELModal.h"
#include "ui/qt/KELFormes.h"
#include "ui/qt/TFormHintFenetre.h"
#include "edi/qt/OutilsEditionsEDI.h"
#include "ui/qt/editeur/DocumentRTFQt.h"

namespace kel {

namespace {

// Width shared by the header labels, the texts and the rule of both prints. Indented lines
// subtract their left offset so that they end at the same right edge: a detail text placed at 8 is
// 190 - 8 = 182 wide.
constexpr double LargeurPageControle = 190;
// Shared by the window's red label and the messages print, so that both always word it the same
// way.
const char* const TexteErreurGen = "Les fichiers comportant des erreurs ne seront pas générés";
// The technical sheet of the tax-package generation, among the platform's public documents.
const char* const FicheTechniqueTDFC = "LEDGORA_AIDE À LA GÉNÉRATION EDI-TDFC.PDF";

// Builds the read-only grid used for both errors and warnings. The five columns follow the order
// in which Remplir writes its cells, the first one staying without title or text.
QTableWidget* GrilleControle(QWidget* Parent, const char* Nom) {
  auto* g = new QTableWidget(0, 5, Parent);
  g->setObjectName(Nom);
  g->setHorizontalHeaderLabels({"", "Etat", "Zone", "Libellé", "Valeur"});
  g->setEditTriggers(QAbstractItemView::NoEditTriggers);
  g->setSelectionBehavior(QAbstractItemView::SelectRows);
  g->setWordWrap(true);
  // With this policy a right click emits customContextMenuRequested, which the constructor
  // connects to AfficherInformation; no Qt menu is shown.
  g->setContextMenuPolicy(Qt::CustomContextMenu);
  g->verticalHeader()->hide();
  const int largeurs[] = {20, 120, 120, 307, 104};
  for (int c = 0; c < 5; ++c) g->setColumnWidth(c, largeurs[c]);
  // The label column takes the width the four others leave, so its 307 above does not last once
  // the grid is laid out.
  g->horizontalHeader()->setSectionResizeMode(TFormGestionMessageErreur::colLibelle, QHeaderView::Stretch);
  return g;
}

// The href is only a token that makes the text clickable: the handler ignores it and opens the
// fixed document. The label is also the context of the connection, which therefore ends with it.
QLabel* LienFicheControle(QWidget* Parent, const char* Nom) {
  auto* l = new QLabel("<a href=\"fiche\">Accéder à la fiche technique</a>", Parent);
  l->setObjectName(Nom);
  QObject::connect(l, &QLabel::linkActivated, l, [] { OuvrirApercuDocumentPublic(FicheTechniqueTDFC); });
  return l;
}

QPushButton* BoutonControle(QWidget* Parent, const char* Nom, const char* Texte) {
  auto* b = new QPushButton(Texte, Parent);
  b->setObjectName(Nom);
  return b;
}

// The page header and footer both prints share: the title, the dossier line; firm, date, time and page.
void EntetePiedControle(TQuickRep& Rapport, TQRLabel*& Titre, TQRLabel*& Dossier, TQRLabel*& Cabinet) {
  auto& entete = Rapport.AjouterBande(TQRBandType::rbPageHeader, "QRBandEntete");
  entete.Height = 18;
  // The labels are created empty and handed back through the reference parameters: their texts are
  // known only when a print starts, and each report's BeforePrint sets them.
  Titre = &edi::LibelleEdition(entete, "QRLabelTitre", "", 0, 2, LargeurPageControle, taCentre, 12, fsGras);
  Titre->Height = 6;
  Dossier = &edi::LibelleEdition(entete, "QRLabelDossier", "", 0, 10, LargeurPageControle, taCentre, 9, fsGras);
  edi::PiedEdition(Rapport, LargeurPageControle, Cabinet);
}

void RemplirEnteteControle(TQRLabel& Dossier, TQRLabel& Cabinet) { edi::RemplirCabinetDossier(Cabinet, &Dossier); }

}  // namespace

// ---- The messages print --------------------------------------------------------------------------------------------

TFormEditionMessagesErreurs::TFormEditionMessagesErreurs(QWidget* Parent) : TFicheBDDEdition(Parent) {
  // CreerRapport must come first, as it fills the FRapport that DefinirQuickRep dereferences. The
  // messages and titles come later, through PreparerEditionMessages, so the bands read them by
  // callbacks at print time.
  setObjectName("FormEditionMessagesErreurs");
  EnteteAuto = false;
  CreerRapport();
  DefinirQuickRep(*FRapport);
  ApresCreation();
}

TFormEditionMessagesErreurs::~TFormEditionMessagesErreurs() = default;

// Copies the messages in the order MessagesTriesEDI gives. The order matters: groups break when a
// value differs from the previous record's, so unsorted messages would repeat the same headings.
void TFormEditionMessagesErreurs::Remplir(const TListeMessagesEDI& Messages) {
  FLignes.clear();
  for (const TMessageErreur* m : MessagesTriesEDI(Messages)) FLignes.push_back(*m);
}

// Groups nest in the order they are added: type, page, state, CodeTDFC, line, zone, then the
// detail with its two child bands. Group expressions are strings, hence the to_string on the
// numeric keys.
void TFormEditionMessagesErreurs::CreerRapport() {
  TQuickRep& r = qr::NouveauRapport(FRapport, "QuickRepMessagesErreurs", TQROrientation::poPortrait);
  // The first call keeps record 0 and later ones advance. With two messages FCourant goes 0, 1, 2
  // and the third call ends the print, since 2 < 2 is false; an empty list ends at the first call.
  r.OnNeedData = [this](TQuickRep& Rapport, bool& Encore) {
    if (Rapport.RecordNumber() > 0) ++FCourant;
    Encore = FCourant < FLignes.size();
  };
  TQRLabel *titre = nullptr, *dossier = nullptr, *cabinet = nullptr;
  EntetePiedControle(r, titre, dossier, cabinet);

  auto& type = r.AjouterBande<TQRGroup>(TQRBandType::rbGroupHeader, "QRGroupType");
  type.Height = 10;
  type.Expression = [this] { return std::to_string(Courant().TypeMessageEDI); };
  edi::ExpressionEdition(type, "QRExprType", [this] {
    if (Courant().TypeMessageEDI == tmErreur) return FErreurs ? "Liste des erreurs constatées" : "Aucune erreur constatée";
    return FAvertissements ? "Liste des avertissements constatés" : "Aucun avertissement Constaté";
  }, 0, 1, 100, fsGras, 10).Height = 5;
  // Shown only under the error heading, and only when the window itself displays its red label:
  // FErreurGen is copied from that label's state.
  TQRExpr& erreurGen = edi::ExpressionEdition(type, "QRExprErreurGen", [this] {
    return Courant().TypeMessageEDI == tmErreur && FErreurs && FErreurGen ? std::string(TexteErreurGen) : std::string();
  }, 0, 6, LargeurPageControle, fsGras);
  erreurGen.Font.Couleur = clRed;

  // This band has no height and refuses to print: it serves only as a break on IndicePg between
  // the type and state levels. The CodeTDFC and line groups below work the same way.
  auto& page = r.AjouterBande<TQRGroup>(TQRBandType::rbGroupHeader, "QRGroupPage");
  page.Height = 0;
  page.Expression = [this] { return std::to_string(Courant().IndicePg); };
  page.BeforePrint = [](TQRCustomBand&, bool& Imprimer) { Imprimer = false; };

  auto& etat = r.AjouterBande<TQRGroup>(TQRBandType::rbGroupHeader, "QRGroupEtat");
  etat.Height = 6;
  etat.Expression = [this] { return Courant().Etat; };
  edi::ExpressionEdition(etat, "QRExprEtat", [this] { return LigneEtatEditionEDI(Courant(), FAppEnPaie); }, 0, 1, LargeurPageControle, fsGras);
  auto& finEtat = r.AjouterBande(TQRBandType::rbGroupFooter, "QRBandFinEtat");
  finEtat.Height = 2;
  auto& trait = finEtat.Ajouter<TQRShape>("QRShapeEtat");
  trait.Shape = TQRShapeType::qrsHorLine;
  trait.Left = 0, trait.Top = 1, trait.Width = LargeurPageControle, trait.Height = 0.3;
  // Ties the footer to the state group, so the horizontal rule closes each state rather than each
  // zone or message.
  etat.FooterBand = &finEtat;

  auto& tdfc = r.AjouterBande<TQRGroup>(TQRBandType::rbGroupHeader, "QRGroupCodeTDFC");
  tdfc.Height = 0;
  tdfc.Expression = [this] { return Courant().CodeTDFC; };
  tdfc.BeforePrint = [](TQRCustomBand&, bool& Imprimer) { Imprimer = false; };
  auto& ligne = r.AjouterBande<TQRGroup>(TQRBandType::rbGroupHeader, "QRGroupLigne");
  ligne.Height = 0;
  ligne.Expression = [this] { return std::to_string(Courant().IndiceLg); };
  ligne.BeforePrint = [](TQRCustomBand&, bool& Imprimer) { Imprimer = false; };

  auto& zone = r.AjouterBande<TQRGroup>(TQRBandType::rbGroupHeader, "QRGroupZone");
  zone.Height = 5;
  zone.Expression = [this] { return Courant().CodeZone; };
  edi::ExpressionEdition(zone, "QRExprZone", [this] { return LigneZoneEditionEDI(Courant(), FAppEnPaie); }, 4, 0.5,
             LargeurPageControle - 4, fsGras);
  // Tests the very text the band would print, so a message without a zone line leaves no blank
  // strip. Both calls must keep the same arguments.
  zone.BeforePrint = [this](TQRCustomBand&, bool& Imprimer) {
    Imprimer = !LigneZoneEditionEDI(Courant(), FAppEnPaie).empty();
  };

  // The first line printed of each message carries the bullet.
  auto& detail = r.AjouterBande(TQRBandType::rbDetail, "QRBandDetail");
  detail.Height = 4.5;
  edi::ExpressionEdition(detail, "QRExprValeur", [this] { return "- Valeur \"" + Courant().Valeur + "\""; }, 8, 0.3,
             LargeurPageControle - 8);
  // A message without a value skips this band, and its bullet moves to the first label that is not
  // empty. This counts on the child bands still printing when their parent is refused.
  detail.BeforePrint = [this](TQRCustomBand&, bool& Imprimer) { Imprimer = !Courant().Valeur.empty(); };
  auto& libelle1 = r.AjouterEnfant(detail, "QRChildLibelle1");
  libelle1.Height = 4.5;
  // With a value the label is indented under it; without one it takes the bullet. An empty Valeur
  // with labels "A" and "B" prints "- A" and then "  B".
  TQRExpr& l1 = edi::ExpressionEdition(libelle1, "QRExprLibelle1", [this] {
    return (Courant().Valeur.empty() ? "- " : "  ") + Courant().LibelleErreur1;
  }, 8, 0.3, LargeurPageControle - 8);
  l1.WordWrap = l1.AutoStretch = true;
  libelle1.BeforePrint = [this](TQRCustomBand&, bool& Imprimer) { Imprimer = !Courant().LibelleErreur1.empty(); };
  auto& libelle2 = r.AjouterEnfant(libelle1, "QRChildLibelle2");
  libelle2.Height = 4.5;
  TQRExpr& l2 = edi::ExpressionEdition(libelle2, "QRExprLibelle2", [this] {
    // The second label gets the bullet only when neither the value nor the first label was
    // printed. A message with all three empty prints no detail line.
    const bool premier = Courant().Valeur.empty() && Courant().LibelleErreur1.empty();
    return (premier ? "- " : "  ") + Courant().LibelleErreur2;
  }, 8, 0.3, LargeurPageControle - 8);
  l2.WordWrap = l2.AutoStretch = true;
  libelle2.BeforePrint = [this](TQRCustomBand&, bool& Imprimer) { Imprimer = !Courant().LibelleErreur2.empty(); };

  // Runs at the start of each print: FCourant goes back to the first message so that the same
  // report can be run again, and the title is read here because FTitre is set after construction.
  r.BeforePrint = [this, titre, dossier, cabinet](TQuickRep&) {
    FCourant = 0;
    titre->Caption = FTitre;
    RemplirEnteteControle(*dossier, *cabinet);
  };
}

// ---- The report print --------------------------------------------------------------------------------------------

TFormEditionCompteRendu::TFormEditionCompteRendu(QWidget* Parent) : TFicheBDDEdition(Parent) {
  setObjectName("FormEditionCompteRendu");
  EnteteAuto = false;
  CreerRapport();
  DefinirQuickRep(*FRapport);
  ApresCreation();
}

TFormEditionCompteRendu::~TFormEditionCompteRendu() = default;

void TFormEditionCompteRendu::CreerRapport() {
  TQuickRep& r = qr::NouveauRapport(FRapport, "QuickRepCompteRendu", TQROrientation::poPortrait);
  TQRLabel *titre = nullptr, *dossier = nullptr, *cabinet = nullptr;
  EntetePiedControle(r, titre, dossier, cabinet);
  // The report's rich text, one paragraph a band so that a long report runs on over the pages; each keeps
  // its bold and italic runs and wraps to the page.
  auto& detail = r.AjouterBande<TQRStringsBand>(TQRBandType::rbDetail, "QRBandCompteRendu");
  detail.Height = 1;
  auto& texte = detail.Ajouter<TQRRichText>("QRRichTextCompteRendu");
  texte.Width = LargeurPageControle;
  texte.Font.Taille = 8;
  // The capture refers to the band itself, which belongs to the report, not to a local of this
  // method; the callback runs long after CreerRapport has returned.
  texte.Texte = [&detail] { return detail.Item(); };
  // The text is rebuilt at each start from the list lent by PreparerEditionCompteRendu, then cut
  // into the items of the band. Without a list, or with an empty text, the band gets no item.
  r.BeforePrint = [this, titre, dossier, cabinet, &detail](TQuickRep& Rapport) {
    Rapport.ReportTitle = FTitreEdition;
    FctCode = FFctCode;
    titre->Caption = FTitreEdition;
    RemplirEnteteControle(*dossier, *cabinet);
    TexteCR.clear();
    if (FListeCR) TexteCR = DocumentCompteRenduEDI(*FListeCR, "Arial", 8, true);
    detail.Items.clear();
    if (TexteCR.empty()) return;
    try {
      // Each block is wrapped in a complete RTF document of its own, because every item is
      // rendered separately by the rich text control. A report of three paragraphs gives three
      // items, so three bands.
      for (const TBlocRTF& b : LireDocumentRTF(TexteCR).Blocs) {
        TDocumentRTF paragraphe;
        paragraphe.Blocs.push_back(b);
        detail.Items.push_back(EcrireDocumentRTF(paragraphe));
      }
    } catch (const std::exception&) {
      // A name holding a stray brace unbalances the text: it still prints, without its styles.
      detail.Items.clear();
      for (const std::string& l : TLecteurRTF::Lignes(TexteCR)) detail.Items.push_back(l);
    }
  };
  // The list belongs to the window and is only borrowed for one run. PreparerEditionCompteRendu
  // must lend it again before another.
  r.AfterPrint = [this](TQuickRep&) { FListeCR = nullptr; };
}

// ---- The window ----------------------------------------------------------------------------------------------------

TFormGestionMessageErreur::TFormGestionMessageErreur(QWidget* Parent) : TFicheBDD(Parent) {
  setObjectName("FormGestionMessageErreur");
  PageControl = new QTabWidget(this);
  PageControl->setObjectName("PageControl");

  TabSheetErreurs = new QWidget(PageControl);
  TabSheetErreurs->setObjectName("TabSheetErreurs");
  StringGridErreurs = GrilleControle(TabSheetErreurs, "StringGridErreurs");
  LabelErreur = new QLabel(TexteErreurGen, TabSheetErreurs);
  LabelErreur->setObjectName("LabelErreur");
  LabelErreur->setStyleSheet("color: red; font-weight: bold;");
  LabelErreur->hide();
  BtnEditionErreurs = BoutonControle(TabSheetErreurs, "BtnEditionErreurs", "&Edition");
  LabelFicheErreurs = LienFicheControle(TabSheetErreurs, "LabelFicheErreurs");

  TabSheetAvertissements = new QWidget(PageControl);
  TabSheetAvertissements->setObjectName("TabSheetAvertissements");
  StringGridAvertissements = GrilleControle(TabSheetAvertissements, "StringGridAvertissements");
  BtnEditionAvertissements = BoutonControle(TabSheetAvertissements, "BtnEditionAvertissements", "&Edition");
  LabelFicheAvertissements = LienFicheControle(TabSheetAvertissements, "LabelFicheAvertissements");

  // Lays out the two message tabs alike. Only the errors tab has the red label; the cast of the
  // null pointer gives both tuples the same type, which the braced list requires.
  for (auto [page, grille, bouton, lien, label] :
       {std::tuple{TabSheetErreurs, StringGridErreurs, BtnEditionErreurs, LabelFicheErreurs, LabelErreur},
        std::tuple{TabSheetAvertissements, StringGridAvertissements, BtnEditionAvertissements, LabelFicheAvertissements,
                   static_cast<QLabel*>(nullptr)}}) {
    auto* v = new QVBoxLayout(page);
    v->addWidget(grille);
    auto* bas = new QHBoxLayout;
    if (label) bas->addWidget(label);
    bas->addWidget(lien);
    bas->addStretch();
    bas->addWidget(bouton);
    v->addLayout(bas);
    // Both buttons open the same print, which covers errors and warnings together whatever the
    // current tab.
    connect(bouton, &QPushButton::clicked, this, [this] { EditionMessagesClick(); });
    // A plain copy for the lambda to capture, since C++17 does not allow capturing a structured
    // binding.
    QTableWidget* g = grille;
    connect(grille, &QWidget::customContextMenuRequested, this, [this, g](const QPoint& p) { AfficherInformation(g, p); });
  }

  TabSheetCompteRendu = new QWidget(PageControl);
  TabSheetCompteRendu->setObjectName("TabSheetCompteRendu");
  RichEditCompteRendu = new QTextEdit(TabSheetCompteRendu);
  RichEditCompteRendu->setObjectName("RichEditCompteRendu");
  RichEditCompteRendu->setReadOnly(true);
  BtnEditionCompteRendu = BoutonControle(TabSheetCompteRendu, "BtnEditionCompteRendu", "&Edition");
  connect(BtnEditionCompteRendu, &QPushButton::clicked, this, [this] { EditionCompteRenduClick(); });
  {
    auto* v = new QVBoxLayout(TabSheetCompteRendu);
    v->addWidget(RichEditCompteRendu);
    auto* bas = new QHBoxLayout;
    bas->addStretch();
    bas->addWidget(BtnEditionCompteRendu);
    v->addLayout(bas);
  }
  // The order of these calls fixes the indexes 0, 1 and 2 that Remplir and ChoisirOnglet use;
  // moving a tab means changing both.
  PageControl->addTab(TabSheetErreurs, "Erreurs");
  PageControl->addTab(TabSheetAvertissements, "Avertissements");
  PageControl->addTab(TabSheetCompteRendu, "Compte rendu");

  BtnFermer = BoutonControle(this, "BtnFermer", "&Fermer");
  // Closing gives mrCancel and continuing gives mrOk, the only result for which AfficherFeuille
  // returns true.
  connect(BtnFermer, &QPushButton::clicked, this, [this] { done(mrCancel); });
  BtnContinuer = BoutonControle(this, "BtnContinuer", "&Continuer");
  connect(BtnContinuer, &QPushButton::clicked, this, [this] { done(mrOk); });
  auto* boutons = new QVBoxLayout;
  boutons->addWidget(BtnFermer);
  boutons->addWidget(BtnContinuer);
  boutons->addStretch();
  auto* principal = new QHBoxLayout(this);
  principal->addWidget(PageControl);
  principal->addLayout(boutons);
  resize(820, 520);
  CollecterControles();
  ApresCreation();
}

TFormGestionMessageErreur::~TFormGestionMessageErreur() = default;

// Once the window has closed through here, FForcerF2 stays set: a later Remplir no longer shows
// the red label unless the caller resets the flag, and the print omits the sentence too.
void TFormGestionMessageErreur::done(int Resultat) {
  FForcerF2 = true;
  TFicheBDD::done(Resultat);
}

// Rebuilds the whole window from the caller's fields, first undoing what an earlier filling left,
// so the same window can be filled several times. The print of the messages relies on the state it
// leaves.
void TFormGestionMessageErreur::Remplir() {
  RichEditCompteRendu->clear();
  setWindowTitle(QString::fromStdString("Résultat des contrôles effectués dans le fichier \"" + FNomFichier + "\""));
  // Shown by default, then hidden by the first error found unless FForcerBoutonContinuer is set.
  // Warnings alone never hide it.
  BtnContinuer->show();
  LabelErreur->hide();
  // Each list runs parallel to its grid: entry n is the information text of row n. They are
  // cleared with the rows and grow with them; sorting or removing rows alone would show the wrong
  // text.
  ListeCodesErreurs.clear();
  ListeCodesAvert.clear();
  // Must be known before the headers and rows are built, since it chooses both the column titles
  // and the colour of the state cells.
  AppliEnPaie = AppliEnCours().count(aPaie) > 0;
  for (QTableWidget* g : {StringGridErreurs, StringGridAvertissements}) {
    g->setRowCount(0);
    g->setHorizontalHeaderLabels({"", AppliEnPaie ? "Etablissement" : "Etat", AppliEnPaie ? "Bordereau" : "Zone",
                                  "Libellé", "Valeur"});
  }
  if (!FListeCompteRendu.empty())
    ChargerTexteRTFQt(*RichEditCompteRendu->document(),
                      DocumentCompteRenduEDI(FListeCompteRendu, "Times New Roman", 10, false));

  const QColor rouge(255, 0, 0), orange(255, 128, 0), noir(0, 0, 0);
  // A null list simply means no messages, and null entries inside it are skipped.
  if (FListeErrEdi) {
    for (const auto& m : *FListeErrEdi) {
      if (!m) continue;
      const bool erreur = m->TypeMessageEDI == tmErreur;
      // A message of another type stops the filling. As AfficherFeuille calls Remplir first, the
      // window is then not opened.
      if (!erreur && m->TypeMessageEDI != tmAvertissement) throw EGestion("Le type de message n'est pas renseigné !");
      if (erreur) {
        if (!FForcerF2) LabelErreur->show();
        if (!FForcerBoutonContinuer) BtnContinuer->hide();
      }
      QTableWidget* g = erreur ? StringGridErreurs : StringGridAvertissements;
      const TCellulesMessageEDI c = CellulesMessageEDI(*m);
      const int r = g->rowCount();
      g->insertRow(r);
      // Same order as the columns, the first one left blank.
      const std::string textes[] = {"", c.Etat, c.Zone, c.Libelle, c.Valeur};
      for (int col = 0; col < 5; ++col) g->setItem(r, col, new QTableWidgetItem(QString::fromStdString(textes[col])));
      QTableWidgetItem* etat = g->item(r, colEtat);
      QFont gras = etat->font();
      gras.setBold(true);
      etat->setFont(gras);
      // With AppliEnPaie the state is black for both kinds; otherwise it is red for an error and
      // orange for a warning.
      etat->setForeground(AppliEnPaie ? noir : erreur ? rouge : orange);
      (erreur ? ListeCodesErreurs : ListeCodesAvert).push_back(c.Information);
    }
  }
  const bool erreurs = StringGridErreurs->rowCount() > 0, avert = StringGridAvertissements->rowCount() > 0;
  const bool compteRendu = !FListeCompteRendu.empty();
  // A tab without content is hidden rather than removed, so the indexes of the others do not
  // shift.
  PageControl->setTabVisible(0, erreurs);
  PageControl->setTabVisible(1, avert);
  PageControl->setTabVisible(2, compteRendu);
  // Done once all the rows exist, so that wrapped labels show in full.
  for (QTableWidget* g : {StringGridErreurs, StringGridAvertissements}) g->resizeRowsToContents();
  ChoisirOnglet();
}

// Opens the most serious content first: errors, then warnings, then the report. With two warnings
// and a report, tab 1 is chosen; with nothing to show, the current tab is kept.
void TFormGestionMessageErreur::ChoisirOnglet() {
  if (StringGridErreurs->rowCount() > 0) PageControl->setCurrentIndex(0);
  else if (StringGridAvertissements->rowCount() > 0) PageControl->setCurrentIndex(1);
  else if (!FListeCompteRendu.empty()) PageControl->setCurrentIndex(2);
}

void TFormGestionMessageErreur::showEvent(QShowEvent* Event) {
  TFicheBDD::showEvent(Event);
  // The form's showing puts every tab control back on its first page.
  ChoisirOnglet();
}

// Fills the window, then blocks until it is closed. The caller's fields, and the lists they point
// to, must be set before the call and stay alive during it.
bool TFormGestionMessageErreur::AfficherFeuille() {
  Remplir();
  const int resultat = ExecuterModal(*this);
  FForcerF2 = true;
  StringGridAvertissements->setColumnWidth(colEtat, 90);
  StringGridAvertissements->setColumnWidth(colValeur, 90);
  return resultat == mrOk;
}

// The grid is recognised by its address, any other than the errors grid being read as the warnings
// one. A row outside the list, such as the -1 of a click below the last row, gives an empty text.
std::string TFormGestionMessageErreur::InformationLigne(const QTableWidget& Grille, int Ligne) const {
  const auto& codes = &Grille == StringGridErreurs ? ListeCodesErreurs : ListeCodesAvert;
  if (Ligne < 0 || static_cast<size_t>(Ligne) >= codes.size()) return std::string();
  return codes[Ligne];
}

void TFormGestionMessageErreur::AfficherInformation(QTableWidget* Grille, const QPoint& Position) {
  const std::string texte = InformationLigne(*Grille, Grille->rowAt(Position.y()));
  if (texte.empty()) return;
  // The signal of a scrolling widget gives viewport coordinates, which suit rowAt, while the
  // information window is placed relative to the grid. The mapping adds the offset of the header
  // row; without it the window would open too high.
  const QPoint p = Grille->viewport()->mapTo(Grille, Position);
  kel::AfficherFenetreInformation(Grille, p.x(), p.y() + 2, texte, "Information");
}

// Takes its flags and title from the widgets, so Remplir must have run before. The empty static
// list stands in for a null pointer, as the edition expects a reference.
void TFormGestionMessageErreur::PreparerEditionMessages(TFormEditionMessagesErreurs& Edition) const {
  static const TListeMessagesEDI aucun;
  Edition.Remplir(FListeErrEdi ? *FListeErrEdi : aucun);
  Edition.FAvertissements = StringGridAvertissements->rowCount() > 0;
  Edition.FErreurs = StringGridErreurs->rowCount() > 0;
  // isHidden tells whether the label itself was hidden. isVisible would also be false while
  // another tab is in front or the window is closed, and the print would lose the sentence.
  Edition.FErreurGen = !LabelErreur->isHidden();
  Edition.FTitre = windowTitle().toStdString();
  Edition.FAppEnPaie = AppliEnPaie;
}

void TFormGestionMessageErreur::PreparerEditionCompteRendu(TFormEditionCompteRendu& Edition) const {
  // Only the address is passed, so the window and its list must outlive the print; the callers
  // below satisfy this with a local edition.
  Edition.FListeCR = &FListeCompteRendu;
  // The last two arguments receive the title and function code, which the report's BeforePrint
  // copies into place.
  TitreCompteRenduEDI(FNomFichier, FCodeTypeGen, FDateGen, Edition.FTitreEdition, Edition.FFctCode);
}

void TFormGestionMessageErreur::EditionMessagesClick() {
  // A new edition for each click: it lives on the stack through the modal preview and is destroyed
  // on return, so no print state passes from one click to the next.
  TFormEditionMessagesErreurs edition(this);
  PreparerEditionMessages(edition);
  edition.PrevisualiserModal();
}

void TFormGestionMessageErreur::EditionCompteRenduClick() {
  TFormEditionCompteRendu edition(this);
  PreparerEditionCompteRendu(edition);
  edition.PrevisualiserModal();
}

// Writes the report to a PDF without any display. It reads only the report list, file name, type
// code and date, so unlike the messages print it does not need Remplir to have run.
void TFormGestionMessageErreur::GenerationPDF(const std::string& CheminFichier) {
  TFormEditionCompteRendu edition(this);
  PreparerEditionCompteRendu(edition);
  ExporterQuickRepPDF(edition.Rapport(), CheminFichier);
}

}  // namespace kel
