// The inventory annotations window and its check list (see F_AnnotationInventaire.h).
#include "assets/yearend/qt/F_AnnotationInventaire.h"

#include <QComboBox>
#include <QEvent>
#include <QFileDialog>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QVBoxLayout>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iterator>

#include "assets/card/qt/F_SaisieImmobilisations.h"
#include "assets/database/DataModuleBDDImmo.h"
#include "assets/editions/OutilsEditions.h"
#include "assets/yearend/ClasseurAnnotations.h"
#include "assets/maintenance/qt/OutilsMaintenanceQt.h"
#include "data/U_KELTable.h"
#include "dossier/DroitsCollaborateur.h"
#include "dossier/context/ContexteDossier.h"
#include "foundation/Conversions.h"
#include "foundation/Format.h"
#include "foundation/KELFormater.h"
#include "foundation/KelMessageDlg.h"
#include "foundation/log/EGestion.h"
#include "foundation/KELFichier.h"
#include "reports/U_QuickRep.h"
#include "reports/qt/UtilsEditeurQt.h"
#include "ui/FormIntErreurs.h"
#include "ui/KELShell.h"
#include "ui/TAttente.h"
#include "ui/qt/ChoixEnreg.h"
#include "ui/qt/KELFormes.h"
#include "accounting/qt/EditCompte.h"

namespace kel {

namespace {

QString QA(const std::string& S) { return QString::fromStdString(S); }
std::string MontantAnnotation(Currency C) { return KELFormater::Nombre(C, ktcMonnetaire); }
// A date of zero or below stands for "no date" and gives an empty text, which the grid shows as a
// blank cell and the check list turns into a line to write on.
std::string DateAnnotation(TDateTime D) { return D > 0 ? KELFormater::Date(D) : std::string(); }
// The choices offered on every grid line. The third kind, "R", is absent here: RemplirLigne adds
// its wording only to a line that already carries it, so it can be kept but not newly chosen.
const char* const Sorties[] = {"", "Vente", "Mise au rebut"};
// Turns the stored letter into the wording of the drop-down, and an unknown letter into an empty
// text. LigneSaisie makes the return trip by taking the first letter, so each wording has to start
// with its own letter.
std::string TexteSortie(const std::string& Type) {
  if (Type == "V") return "Vente";
  if (Type == "M") return "Mise au rebut";
  if (Type == "R") return "Retour patrimoine privé";
  return {};
}
// Reads a typed amount with either decimal mark: "1 234.5" loses its space and reaches the
// conversion as "1234,5". An empty text counts as a valid zero, so clearing a cell clears the
// amount; false means the text is no number.
bool LireMontant(const QString& Texte, Currency& Valeur) {
  std::string t = Trim(Texte.toStdString());
  std::replace(t.begin(), t.end(), '.', ',');
  t.erase(std::remove(t.begin(), t.end(), ' '), t.end());
  if (t.empty()) {
    Valeur = Currency();
    return true;
  }
  return TryStrToCurr(t, Valeur);
}

}  // namespace

// ---- The check list --------------------------------------------------------------------------------------------

TFormEditionAnnotationInventaire::TFormEditionAnnotationInventaire(QWidget* Parent)
    : TFicheBDDEdition(Parent), FRapport(std::make_unique<TQuickRep>()) {
  setObjectName("FormEditionAnnotationInventaire");
  setWindowTitle("Edition Inventaire");
  // The page header band is built by hand further down, with the dossier, the title, the period
  // and the column titles.
  EnteteAuto = false;
  TQuickRep& r = *FRapport;
  r.Name = "QuickRepAnnotationInventaire";
  r.ReportTitle = "Inventaire";
  r.Page.Orientation = TQROrientation::poPortrait;
  // The check list's columns run 196 mm wide: 7 mm side margins.
  r.Page.LeftMargin = r.Page.RightMargin = 7;
  r.Page.TopMargin = r.Page.BottomMargin = 10;
  r.Font.Nom = "Arial", r.Font.Taille = 7;
  r.PrintIfEmpty = false;
  // FLigne starts at -1 and moves before the test: with three lines it takes 0, 1 and 2, then
  // reaches 3 and ends the report.
  r.OnNeedData = [this](TQuickRep&, bool& Encore) {
    ++FLigne;
    Encore = FLigne < static_cast<int>(FKbmChoixImmo.size());
  };
  // Everything a run changes is reset here, so the same report object can be run more than once.
  // The sort puts the lines of one account side by side, which the group break and its subtotals
  // rely on; being stable, it keeps the incoming order inside an account.
  r.BeforePrint = [this](TQuickRep&) {
    FLigne = -1;
    std::stable_sort(FKbmChoixImmo.begin(), FKbmChoixImmo.end(),
                     [](const TLigneAnnotation& a, const TLigneAnnotation& b) { return a.Npci < b.Npci; });
    CptCode.clear();
    TotValEntree = TotVNC = SsTotValEntree = SsTotVNC = Currency();
  };
  // The line being printed. There is no bounds check, so a caller must be sure that FLigne points
  // at a line; the group expression tests it first.
  const auto l = [this]() -> const TLigneAnnotation& { return FKbmChoixImmo[static_cast<size_t>(FLigne)]; };
  const auto expr = [](TQRCustomBand& B, const std::string& Nom, double X, double Y, double W,
                       std::function<std::string()> F, TAlignementTexte A = taGauche, uint8_t Style = 0) -> TQRExpr& {
    return ExprEdition(B, Nom, X, Y, W, 7, std::move(F), A, Style);
  };
  // The text is copied into the returned function, which the report calls long after this
  // constructor has ended.
  const auto texte = [](const char* T) { return [t = std::string(T)] { return t; }; };
  TQRCustomBand& e = r.AjouterBande(TQRBandType::rbPageHeader, "QRBandEntete");
  e.Height = 26;
  expr(e, "QRLabelDossier", 0, 0, 120, [] { return Format(" %s - %s", RepertoireDossierEnCours(), NomDossier()); });
  TQRExpr& titre = expr(e, "QRLabelTitre", 0, 5, 196, texte("Inventaire"), taCentre, fsGras);
  titre.Font.Taille = 12, titre.Height = 6;
  expr(e, "QRLabelPeriode", 0, 12, 120, [] { return "Du " + DateAnnotation(DebutExercice()) + " au " + DateAnnotation(FinExercice()); });
  expr(e, "QRLabelMonnaie", 140, 12, 56, texte("Exprimé en Euros"), taDroite);
  const struct {
    const char* T;
    double X, W;
  } colonnes[] = {{"Date Acquis.", 0, 16},      {"N° Immo.", 16, 12},       {"Désignation", 28, 36},
                  {"Quantité restante", 64, 14}, {"Valeur entrée", 78, 18},  {"VNC", 96, 18},
                  {"Quantité de sortie", 112, 12}, {"Date de sortie", 125.5, 14}, {"Type de sortie", 140, 40},
                  {"Prix de vente", 180, 16},    {"Visa et annotations d'inventaire", 28, 60}};
  int n = 0;
  // The first ten titles share one row at 19 mm; the eleventh, for the annotations, goes below at
  // 22.5 mm, at the same left edge (28 mm) as the annotation text of the child band.
  for (const auto& c : colonnes) expr(e, "QRLabelColonne" + std::to_string(n), c.X, n < 10 ? 19 : 22.5, c.W, texte(c.T), taGauche, fsGras), ++n;

  auto& groupe = r.AjouterBande<TQRGroup>(TQRBandType::rbGroupHeader, "QRGroupCompte");
  groupe.Height = 5;
  // With the header repeated at the top of a page, its BeforePrint also runs in the middle of an
  // account, hence the test on CptCode there.
  groupe.ReprintOnNewPage = true;
  groupe.Expression = [this, l] { return FLigne >= 0 && FLigne < static_cast<int>(FKbmChoixImmo.size()) ? l().Npci : ""; };
  expr(groupe, "QRExprCompte", 0, 1, 196, [this] { return FLibelleCompte; }, taGauche, fsGras);
  groupe.BeforePrint = [this, l](TQRCustomBand&, bool&) {
    // CptCode holds the last account announced. The same account again means a page change: the
    // title gets "(Suite)" and the subtotals go on. A different one starts them from zero, after
    // the footer of the previous account has added its own to the totals.
    const bool suite = l().Npci == CptCode;
    if (!suite) CptCode = l().Npci, SsTotValEntree = SsTotVNC = Currency();
    FLibelleCompte = "Compte n° : " + l().Npci + (suite ? "  (Suite)" : "");
  };
  TQRCustomBand& d = r.AjouterBande(TQRBandType::rbDetail, "QRBandDetail");
  d.Height = 5;
  // Wraps a field that belongs to the asset as a whole, so that a continuation line leaves it
  // blank. The exit fields below do not use it, as each line has its own exit.
  const auto immo = [l](std::function<std::string(const TLigneAnnotation&)> F) {
    return [l, F] { return l().Continuation() ? std::string() : F(l()); };
  };
  // An empty field leaves a line to write on.
  const auto aRemplir = [](const std::string& T) { return T.empty() ? std::string("__________") : T; };
  expr(d, "QRExprDate", 0, 0.5, 16, immo([](const TLigneAnnotation& x) { return DateAnnotation(x.Date); }));
  expr(d, "QRExprNum", 16, 0.5, 12, immo([](const TLigneAnnotation& x) { return x.ImNum; }));
  expr(d, "QRExprLib", 28, 0.5, 36, immo([](const TLigneAnnotation& x) { return x.Lib; }));
  expr(d, "QRExprRestante", 64, 0.5, 14, immo([](const TLigneAnnotation& x) { return MontantAnnotation(x.QteRestante); }), taDroite);
  expr(d, "QRExprVal", 78, 0.5, 18, immo([](const TLigneAnnotation& x) { return MontantAnnotation(x.Val); }), taDroite);
  expr(d, "QRExprVnc", 96, 0.5, 18, immo([](const TLigneAnnotation& x) { return MontantAnnotation(x.Vnc); }), taDroite);
  // A zero quantity is treated as not filled in and prints the writing line, not a zero; the sale
  // price follows the same rule.
  expr(d, "QRExprQteSortie", 110, 0.5, 14, [l, aRemplir] {
    return aRemplir(l().DejCed == Currency() ? std::string() : MontantAnnotation(l().DejCed));
  }, taDroite);
  expr(d, "QRExprDateSortie", 125.5, 0.5, 14, [l, aRemplir] { return aRemplir(DateAnnotation(l().CeDate)); });
  expr(d, "QRExprType", 144, 0.5, 22, [l] {
    // The boxes follow the stored letter: "V" ticks the first, "M" the second, and another value
    // leaves both open. The "Vu" box is always printed empty, to be ticked by hand.
    const std::string t = l().TypeCession;
    return std::string(t == "V" ? "[X]" : "[ ]") + " Vente " + (t == "M" ? "[X]" : "[ ]") + " Mise Au rebut [ ] Vu";
  });
  expr(d, "QRExprPrix", 180, 0.5, 16, [l, aRemplir] {
    return aRemplir(l().ValVent == Currency() ? std::string() : MontantAnnotation(l().ValVent));
  }, taDroite);
  d.AfterPrint = [this, l](TQRCustomBand&, bool Imprimee) {
    // Entry value and VNC count once per asset: one worth 1000 with two exit lines adds 1000, not
    // 2000. A band that was not printed adds nothing, which keeps the subtotals equal to what the
    // page shows.
    if (!Imprimee || l().Continuation()) return;
    SsTotValEntree += l().Val, SsTotVNC += l().Vnc;
  };
  TQRChildBand& note = r.AjouterEnfant(d, "ChildBandAnnotation");
  note.Height = 4;
  TQRExpr& memo = expr(note, "QRExprAnnotation", 28, 0.3, 168, [l] { return l().Annotation; });
  memo.WordWrap = memo.AutoStretch = true;
  // The extra band appears only under an asset's first line, and only when its annotation holds
  // more than blanks, so assets without one take no extra height.
  note.BeforePrint = [l](TQRCustomBand&, bool& Imprimer) { Imprimer = !Trim(l().Annotation).empty() && !l().Continuation(); };
  auto& pied = r.AjouterBande(TQRBandType::rbGroupFooter, "QRBandPiedCompte");
  groupe.FooterBand = &pied;
  pied.Height = 5;
  expr(pied, "QRLabelSousTotal", 28, 1, 36, texte("Sous-Total : "), taGauche, fsGras);
  // The footer reads the running sums and never the current line, which may already belong to the
  // next account when the footer prints.
  expr(pied, "QRExprSsVal", 78, 1, 18, [this] { return MontantAnnotation(SsTotValEntree); }, taDroite, fsGras);
  expr(pied, "QRExprSsVnc", 96, 1, 18, [this] { return MontantAnnotation(SsTotVNC); }, taDroite, fsGras);
  // Account subtotals are carried into the grand totals here, once per footer and before the next
  // header clears them. The summary band then prints TotValEntree and TotVNC.
  pied.AfterPrint = [this](TQRCustomBand&, bool) { TotValEntree += SsTotValEntree, TotVNC += SsTotVNC; };
  auto& resume = r.AjouterBande(TQRBandType::rbSummary, "QRBandTotal");
  resume.Height = 6;
  expr(resume, "QRLabelTotal", 28, 1, 36, texte("Total : "), taGauche, fsGras);
  expr(resume, "QRExprTotVal", 78, 1, 18, [this] { return MontantAnnotation(TotValEntree); }, taDroite, fsGras);
  expr(resume, "QRExprTotVnc", 96, 1, 18, [this] { return MontantAnnotation(TotVNC); }, taDroite, fsGras);
  AjouterPiedPageEdition(r, "QRBandPied", 7, 190);
  DefinirQuickRep(r);
}

TFormEditionAnnotationInventaire::~TFormEditionAnnotationInventaire() = default;

// ---- The window ----------------------------------------------------------------------------------------------------

TFormAnnotationInventaire::TFormAnnotationInventaire(QWidget* Parent) : TFicheBDD(Parent) {
  using namespace maintenanceqt;
  setObjectName("FormAnnotationInventaire");
  setWindowTitle(QString::fromUtf8("Annotations d'inventaire"));
  // The preview, the code list, the asset card and the file choice are held as replaceable
  // functions; the window's methods call them through these members and not the dialogs directly.
  Previsualiser = [](TFormEditionAnnotationInventaire& F) { F.PrevisualiserModal(); };
  ChoisirCode = [](TDataSource& Source, const std::string& Champ, std::string& Code) {
    TChoixEnreg choix;
    choix.DataSource = &Source;
    choix.ChampRech = Champ;
    // The fixed-asset accounts carry their labels; the groupings and sections get theirs here.
    if (Champ == "CODE_REG") choix.TitresColonnes = {{"CODE_REG", "Code regroupement"}, {"LIB_REG", "Libellé"}};
    if (Champ == "CODE_SEC") choix.TitresColonnes = {{"CODE_SEC", "Code section"}, {"LIB_SEC", "Libellé"}};
    // An account choice sets no column titles and falls back to "Numéro"; a grouping or a section
    // uses the title of its first column.
    choix.NomChamp = choix.TitresColonnes.empty() ? "Numéro" : choix.TitresColonnes.front().second;
    if (!choix.Executer()) return false;
    // The chosen code is read from the row on which the list left the data set. On a cancelled
    // choice the function has already returned false and Code is left as it was.
    Code = Source.DataSet()->FieldByName(Champ).AsString();
    return true;
  };
  OuvrirImmo = [this](const std::string& ImNum) {
    TFormSaisieImmobilisations fiche(this);
    fiche.AfficherFeuille(ImNum, false, 99);
  };
  DBGridAnnotation = new QTableWidget(0, NbColonnes, this);
  DBGridAnnotation->setObjectName("DBGridAnnotation");
  DBGridAnnotation->setHorizontalHeaderLabels({QString::fromUtf8("N°Immo"), "Compte", "Date", "Reg", "Sec",
                                               QString::fromUtf8("Libellé"), QString::fromUtf8("Qté restante"),
                                               "Valeur achat", "VNC", QString::fromUtf8("Qté sortie"), "Sortie",
                                               "Date de sortie", "Prix de vente", QString::fromUtf8("Annotations d'inventaire")});
  MemoAnnotation = new QPlainTextEdit(this);
  MemoAnnotation->setObjectName("MemoAnnotation");
  // Needed for eventFilter to see the memo lose the focus, which is the moment its text is copied
  // into the lines.
  MemoAnnotation->installEventFilter(this);
  EditRegroupement = Edit(this, "EditRegroupement", false);
  EditSection = Edit(this, "EditSection", false);
  EditCompte = new TEditCompte(this);
  EditCompte->setObjectName("EditCompte");
  EditCompte->SetAffListeDeroulante(true);
  EditCompte->SetRechercheParLib(false);
  // The list opens on accounts starting with "2". Nothing is filtered yet, since the signal is
  // connected further down; the first filtering comes with Remplir.
  EditCompte->setText("2");
  EditRecherche = Edit(this, "EditRecherche", false);
  for (QLineEdit* e : {EditRegroupement, EditSection}) {
    e->setMaxLength(4);
    connect(e, &QLineEdit::textEdited, e, [e](const QString& T) {
      // setText does not emit textEdited, so this correction cannot call itself again. It does
      // emit textChanged, which refreshes the filter.
      if (T != T.toUpper()) e->setText(T.toUpper());
    });
  }
  RadioCode = new QRadioButton("Code", this);
  RadioLibelle = new QRadioButton(QString::fromUtf8("Libellé"), this);
  RadioCode->setChecked(true);
  BitBtnDetail = Bouton(this, "BitBtnDetail", "&Détail immobilisation");
  BitBtnEdition = Bouton(this, "BitBtnEdition", "&Edition");
  BitBtnExportation = Bouton(this, "BitBtnExportation", "E&xportation");
  BitBtnImportation = Bouton(this, "BitBtnImportation", "&Importation");
  connect(BitBtnExportation, &QPushButton::clicked, this, [this] { Executer([this] { Exporter(); }); });
  connect(BitBtnImportation, &QPushButton::clicked, this, [this] { Executer([this] { Importer(); }); });
  ChoisirFichier = [this](std::string& Fichier) {
    const QString f = QFileDialog::getOpenFileName(this, QString::fromUtf8("Importation"), QString(),
                                                   QString::fromUtf8("Classeurs (*.xlsx *.xls *.ods *.fods);;Tous les fichiers (*)"));
    Fichier = f.toStdString();
    return !f.isEmpty();
  };
  BitBtnRegroupement = Bouton(this, "BitBtnRegroupement", "...");
  BitBtnSection = Bouton(this, "BitBtnSection", "...");
  BitBtnCompte = Bouton(this, "BitBtnCompte", "...");
  connect(BitBtnRegroupement, &QPushButton::clicked, this, [this] { Choisir(EditRegroupement, 0); });
  connect(BitBtnSection, &QPushButton::clicked, this, [this] { Choisir(EditSection, 1); });
  connect(BitBtnCompte, &QPushButton::clicked, this, [this] { Choisir(EditCompte, 2); });
  connect(BitBtnDetail, &QPushButton::clicked, this, [this] { Executer([this] { DetailImmo(); }); });
  // A title click sorts; it does not select the column, which would move the cursor and keep its line first.
  QObject::disconnect(DBGridAnnotation->horizontalHeader(), &QHeaderView::sectionPressed, DBGridAnnotation, nullptr);
  QObject::disconnect(DBGridAnnotation->horizontalHeader(), &QHeaderView::sectionEntered, DBGridAnnotation, nullptr);
  connect(DBGridAnnotation->horizontalHeader(), &QHeaderView::sectionClicked, this, [this](int Colonne) {
    // Indexed by grid column. The third entry only fills the place of the Date column, which the
    // test below turns away, so a new sortable column needs both an entry here and a place in that
    // test.
    const TOrdreAnnotation ordres[] = {TOrdreAnnotation::Numero, TOrdreAnnotation::Compte, TOrdreAnnotation::Numero,
                                       TOrdreAnnotation::Regroupement, TOrdreAnnotation::Section};
    if (Colonne != colNum && Colonne != colCompte && Colonne != colReg && Colonne != colSec) return;
    Executer([this, &ordres, Colonne] {
      Trier(ordres[Colonne]);
      MarquerTitres(Colonne);
    });
  });
  BitBtnFermer = Bouton(this, "BitBtnFermer", "&Fermer");
  // Connected only once the four edits and the radio buttons exist, because Filtrer reads them all
  // whichever one changed.
  for (QLineEdit* e : std::initializer_list<QLineEdit*>{EditRegroupement, EditSection, EditCompte, EditRecherche})
    connect(e, &QLineEdit::textChanged, this, [this] { Filtrer(); });
  for (QRadioButton* b : {RadioCode, RadioLibelle})
    connect(b, &QRadioButton::clicked, this, [this] {
      // A search typed as a number has no meaning as a label, and the reverse, so the text is
      // dropped on a switch. The allowed length follows the mode: 30 characters for a label, 6 for
      // a number.
      EditRecherche->clear();
      EditRecherche->setMaxLength(RadioLibelle->isChecked() ? 30 : 6);
      Filtrer();
      EditRecherche->setFocus();
    });
  connect(DBGridAnnotation, &QTableWidget::itemChanged, this, [this](QTableWidgetItem* I) {
    if (FRemplissage) return;
    // Marks the line as having entries not yet posted. Only the typed exit columns count here; the
    // drop-down is a cell widget that raises no itemChanged and marks its line through its own
    // connection.
    if (I->column() >= colQteSortie && I->column() <= colPrix) FLigneEnCours = I->row();
  });
  connect(DBGridAnnotation, &QTableWidget::currentCellChanged, this, [this](int Ligne, int, int Avant, int) {
    if (FRemplissage) return;
    // Moving to another cell of the same line posts nothing; the entries are checked when the
    // cursor leaves the marked line.
    if (Avant >= 0 && Avant != Ligne && FLigneEnCours == Avant) {
      if (!ValiderLigne()) {
        // The flag keeps this forced return to the refused line from entering the handler again.
        // FLigneEnCours still points at the line, so the next attempt to leave checks it once
        // more.
        FRemplissage = true;
        DBGridAnnotation->setCurrentCell(Avant, colQteSortie);
        FRemplissage = false;
      }
      // Kept, the line left the cursor on its asset's first line.
      return;
    }
    MemoAnnotation->setPlainText(Ligne >= 0 && Ligne < static_cast<int>(FLignes.size()) ? QA(FLignes[Ligne].Annotation) : QString());
  });
  connect(BitBtnEdition, &QPushButton::clicked, this, [this] {
    Executer([this] {
      if (!ValiderLigne()) return;
      // Saved before printing because the reload at the end replaces FLignes with what is stored.
      Enregistrer();
      TFormEditionAnnotationInventaire f(this);
      // Only the lines the filter shows are printed. They are copies, so the report's sort by
      // account leaves FLignes, and its match with the grid rows, untouched.
      for (int r = 0; r < DBGridAnnotation->rowCount(); ++r)
        if (!DBGridAnnotation->isRowHidden(r)) f.FKbmChoixImmo.push_back(FLignes[static_cast<size_t>(r)]);
      if (f.FKbmChoixImmo.empty()) {
        KelMessageDlg::Afficher("Aucun inventaire à éditer !", mtWarning, mbOKSeul);
      } else {
        Previsualiser(f);
      }
      // Printed by account, the list comes back by number.
      FOrdre = TOrdreAnnotation::Numero;
      MarquerTitres(-1);
      Charger();
    });
  });
  connect(BitBtnFermer, &QPushButton::clicked, this, [this] { done(mrCancel); });

  auto* filtre = new QGroupBox("Filtre", this);
  auto* gf = new QGridLayout(filtre);
  gf->addWidget(new QLabel("Regroupement", filtre), 0, 0), gf->addWidget(EditRegroupement, 0, 1);
  gf->addWidget(BitBtnRegroupement, 0, 2);
  gf->addWidget(new QLabel("Section", filtre), 0, 3), gf->addWidget(EditSection, 0, 4), gf->addWidget(BitBtnSection, 0, 5);
  gf->addWidget(new QLabel("Compte", filtre), 0, 6), gf->addWidget(EditCompte, 0, 7), gf->addWidget(BitBtnCompte, 0, 8);
  for (QPushButton* b : {BitBtnRegroupement, BitBtnSection, BitBtnCompte}) b->setFixedWidth(24);
  auto* recherche = new QGroupBox("Recherche", this);
  auto* gr = new QHBoxLayout(recherche);
  gr->addWidget(RadioCode), gr->addWidget(RadioLibelle), gr->addWidget(EditRecherche);
  auto* bas = new QHBoxLayout;
  bas->addWidget(filtre), bas->addWidget(recherche);
  auto* boutons = new QHBoxLayout;
  for (QWidget* w : std::initializer_list<QWidget*>{BitBtnDetail, BitBtnEdition, BitBtnExportation, BitBtnImportation})
    boutons->addWidget(w);
  boutons->addStretch(), boutons->addWidget(BitBtnFermer);
  auto* principal = new QVBoxLayout(this);
  principal->addWidget(DBGridAnnotation);
  principal->addWidget(new QLabel(QString::fromUtf8("Annotations d'inventaire"), this));
  principal->addWidget(MemoAnnotation);
  principal->addLayout(bas), principal->addLayout(boutons);
  ApresCreation();
}

TFormAnnotationInventaire::~TFormAnnotationInventaire() = default;

void TFormAnnotationInventaire::AfficherFeuille() {
  Charger();
  ExecuterModal(*this);
}

// Replaces the whole list with the stored one, so entries not saved beforehand are lost; the
// methods that reload during editing call ValiderLigne and Enregistrer first. The pending line is
// forgotten because its index could mean another line after the sort.
void TFormAnnotationInventaire::Charger() {
  FLignes = ChargerAnnotations();
  TrierAnnotations(FLignes, FOrdre);
  FLigneEnCours = -1;
  Remplir();
}

// Keeps the rule the whole window rests on: grid row r shows FLignes[r]. Whatever reorders or
// resizes the list has to come back through here.
void TFormAnnotationInventaire::Remplir() {
  FRemplissage = true;
  QTableWidget& g = *DBGridAnnotation;
  g.setRowCount(static_cast<int>(FLignes.size()));
  for (int r = 0; r < g.rowCount(); ++r) RemplirLigne(r);
  // Lowered before the cursor is placed, as the cell change handler does nothing while the flag is
  // up and would leave the memo without the first line's annotation.
  FRemplissage = false;
  Filtrer();
  if (g.rowCount() > 0) g.setCurrentCell(0, colQteSortie);
}

void TFormAnnotationInventaire::RemplirLigne(int Ligne) {
  QTableWidget& g = *DBGridAnnotation;
  const TLigneAnnotation& l = FLignes[static_cast<size_t>(Ligne)];
  const bool suite = l.Continuation();
  const auto cellule = [&g, Ligne](int Colonne, const std::string& Texte, bool Modifiable) {
    auto* i = new QTableWidgetItem(QA(Texte));
    if (!Modifiable) i->setFlags(i->flags() & ~Qt::ItemIsEditable);
    g.setItem(Ligne, Colonne, i);
  };
  // A continuation line shows the asset's figures once, on its first line.
  cellule(colNum, suite ? "" : l.ImNum, false);
  cellule(colCompte, suite ? "" : l.Npci, false);
  cellule(colDate, suite ? "" : DateAnnotation(l.Date), false);
  cellule(colReg, suite ? "" : l.Reg, false);
  cellule(colSec, suite ? "" : l.Sec, false);
  cellule(colLib, suite ? "" : l.Lib, false);
  cellule(colRestante, suite ? "" : MontantAnnotation(l.QteRestante), false);
  cellule(colVal, suite ? "" : MontantAnnotation(l.Val), false);
  cellule(colVnc, suite ? "" : MontantAnnotation(l.Vnc), false);
  // Blank only when nothing was entered and CeNum is 0; a line with a CeNum shows its quantity
  // even when it is zero.
  cellule(colQteSortie, l.DejCed == Currency() && l.CeNum == 0 ? "" : MontantAnnotation(l.DejCed), true);
  auto* sortie = new QComboBox(&g);
  for (const char* s : Sorties) sortie->addItem(QString::fromUtf8(s));
  if (l.TypeCession == "R") sortie->addItem(QString::fromUtf8("Retour patrimoine privé"));
  // Set before the signal is connected, so showing the stored kind does not mark the line as
  // edited.
  sortie->setCurrentText(QA(TexteSortie(l.TypeCession)));
  connect(sortie, &QComboBox::currentTextChanged, this, [this, Ligne] {
    // The row number is captured by value, which holds because rows are hidden by the filter and
    // never moved; each refill creates new drop-downs with their own number.
    if (!FRemplissage) FLigneEnCours = Ligne;
  });
  g.setCellWidget(Ligne, colSortie, sortie);
  cellule(colDateSortie, DateAnnotation(l.CeDate), true);
  cellule(colPrix, l.ValVent == Currency() ? "" : MontantAnnotation(l.ValVent), true);
  cellule(colAnnotation, suite ? "" : l.Annotation, false);
}

// Builds the line as typed without touching FLignes. It starts from a copy, so the fields the grid
// cannot edit keep their values and the result can be compared and posted as a whole.
TLigneAnnotation TFormAnnotationInventaire::LigneSaisie(int Ligne) const {
  TLigneAnnotation l = FLignes[static_cast<size_t>(Ligne)];
  const QTableWidget& g = *DBGridAnnotation;
  Currency c;
  // An amount that cannot be read leaves the stored one in place, while an empty cell gives zero.
  if (LireMontant(g.item(Ligne, colQteSortie)->text(), c)) l.DejCed = c;
  if (LireMontant(g.item(Ligne, colPrix)->text(), c)) l.ValVent = c;
  TDateTime d = 0;
  // Unlike the amounts, a date that is empty or cannot be read becomes 0, that is no exit date.
  l.CeDate = TryStrToDate(Trim(g.item(Ligne, colDateSortie)->text().toStdString()), d) ? d : 0;
  const auto* sortie = qobject_cast<QComboBox*>(g.cellWidget(Ligne, colSortie));
  // The one-letter kind is the first letter of the choice.
  const QString choix = sortie != nullptr ? sortie->currentText() : QString();
  l.TypeCession = choix.isEmpty() ? std::string() : choix.left(1).toStdString();
  return l;
}

// Posts the pending line, if there is one. False means a refusal was shown and the line stays
// pending, so callers must stop there; true means nothing is waiting any more. The method changes
// FLignes in memory only, and Enregistrer does the writing.
bool TFormAnnotationInventaire::ValiderLigne() {
  if (FLigneEnCours < 0 || FLigneEnCours >= static_cast<int>(FLignes.size())) return true;
  const int ligne = FLigneEnCours;
  const TLigneAnnotation saisie = LigneSaisie(ligne);
  bool modifiee = false;
  const std::string refus = PosterLigneAnnotation(FLignes, static_cast<size_t>(ligne), saisie, modifiee);
  if (!refus.empty()) {
    KelMessageDlg::Afficher(refus, mtWarning, mbOKSeul);
    return false;
  }
  // Cleared before the cursor moves below, so the line just posted is not taken as pending again.
  FLigneEnCours = -1;
  if (!modifiee) return true;
  // Raised while the grid is corrected by code, so that neither the new text nor the cursor move
  // is handled as an action of the user.
  FRemplissage = true;
  // A post can change the quantity left of the asset, which is shown on its first line only and
  // not always on the line that was typed.
  for (int r = 0; r < DBGridAnnotation->rowCount(); ++r)
    if (FLignes[static_cast<size_t>(r)].ImNum == saisie.ImNum && !FLignes[static_cast<size_t>(r)].Continuation())
      DBGridAnnotation->item(r, colRestante)->setText(QA(MontantAnnotation(FLignes[static_cast<size_t>(r)].QteRestante)));
  // The cursor goes back to the asset's first line, whatever the order shown.
  const auto premiere = std::find_if(FLignes.begin(), FLignes.end(), [&saisie](const TLigneAnnotation& L) { return L.ImNum == saisie.ImNum; });
  if (premiere != FLignes.end()) DBGridAnnotation->setCurrentCell(static_cast<int>(premiere - FLignes.begin()), colQteSortie);
  FRemplissage = false;
  // Thrown after the flag is lowered; otherwise the grid would ignore every later entry.
  if (premiere == FLignes.end()) throw EGestion(Format("Immobilisation non trouvé \"%s\" !", saisie.ImNum));
  // The cell change handler was silenced during the move, so the memo is filled here by hand.
  MemoAnnotation->setPlainText(QA(premiere->Annotation));
  return true;
}

void TFormAnnotationInventaire::Enregistrer() { EnregistrerAnnotations(FLignes); }

void TFormAnnotationInventaire::Trier(TOrdreAnnotation Ordre) {
  // A refused line stops the sort before anything is saved or reloaded, and the typed values
  // remain on screen.
  if (!ValiderLigne()) return;
  Enregistrer();
  FOrdre = Ordre;
  Charger();
}

// Shows the sorted column in bold with a ">" after its title. Older marks are cut off first, so
// repeated clicks do not pile them up: "Compte >" becomes "Compte" and then "Compte >" again. A
// column of -1 clears every mark.
void TFormAnnotationInventaire::MarquerTitres(int Colonne) {
  for (int c = 0; c < NbColonnes; ++c) {
    QTableWidgetItem* t = DBGridAnnotation->horizontalHeaderItem(c);
    if (t == nullptr) continue;
    QString texte = t->text();
    for (const char* marque : {">", "<"})
      if (const auto i = texte.indexOf(marque); i >= 0) texte = texte.left(i);
    QFont police = t->font();
    police.setBold(c == Colonne);
    t->setFont(police);
    t->setText(c == Colonne ? texte.trimmed() + " >" : texte.trimmed());
  }
}

void TFormAnnotationInventaire::DetailImmo() {
  const int r = DBGridAnnotation->currentRow();
  if (r < 0 || r >= static_cast<int>(FLignes.size())) return;
  if (KelMessageDlg::Afficher("ATTENTION ! Cela va enregistrer les modifications déjà faites. Etes-vous sûr de vouloir "
                              "continuer ?",
                              mtWarning, mbYesNo) != mrYes)
    return;
  if (!ValiderLigne()) return;
  // The number is copied because the reload replaces the list and may put the asset on another
  // row; it is then found again by this number.
  const std::string num = FLignes[static_cast<size_t>(r)].ImNum;
  Enregistrer();
  Charger();
  const auto premiere = std::find_if(FLignes.begin(), FLignes.end(), [&num](const TLigneAnnotation& L) { return L.ImNum == num; });
  if (premiere == FLignes.end()) throw EGestion(Format("Immobilisation non trouvée \"%s\" !", num));
  DBGridAnnotation->setCurrentCell(static_cast<int>(premiere - FLignes.begin()), colQteSortie);
  // Without the right the card is not opened, but the entries have been saved and the list is
  // still reloaded.
  if (AutoriserFonctionDossier(CodeCollaborateur(), "ISAI", CodeDossierEnCours())) OuvrirImmo(num);
  // Read again because the asset may have been changed in its card.
  Charger();
}

void TFormAnnotationInventaire::Choisir(QLineEdit* Edit, int Genre) {
  maintenanceqt::Executer([this, Edit, Genre] {
    TDataModuleBDDImmo& m = DataModuleBDDImmo();
    TDataSource source;
    std::string champ;
    switch (Genre) {
      case 0: source.SetDataSet(m.TableREGROUPEMENT_IMMO()), champ = "CODE_REG"; break;
      case 1: source.SetDataSet(m.TableSECTION()), champ = "CODE_SEC"; break;
      default: source.SetDataSet(&m.kbmMemTableCOMPTE_IMMO()), champ = "CPT_CODE"; break;
    }
    std::string code;
    // Filling the edit is enough to apply the choice, since its textChanged signal runs the
    // filter. A cancelled choice leaves the old filter.
    if (ChoisirCode(source, champ, code)) Edit->setText(QA(code));
  });
}

std::string TFormAnnotationInventaire::Exporter() {
  // The pending line is posted first so that the workbook carries what is on screen. The export
  // itself does not save the lines.
  if (!ValiderLigne()) return {};
  std::vector<TLigneAnnotation> lignes;
  for (int r = 0; r < DBGridAnnotation->rowCount() && r < static_cast<int>(FLignes.size()); ++r)
    if (!DBGridAnnotation->isRowHidden(r)) lignes.push_back(FLignes[static_cast<size_t>(r)]);
  std::string classeur;
  TAttente attente("AttenteExport");
  attente.SetTitre("Patientez");
  attente.SetTexte("Export des immobilisations...");
  attente.SurTraitement = [&lignes, &classeur](TAttente*) {
    const TEntetesClasseur entetes = LireEntetesClasseur();
    const TDossierTravail travail("inventaire");
    std::string dossier = RepertoireDossierEnCours();
    // Spaces in the folder name become hyphens in the file name: "MON DOSSIER" gives
    // "Inventaire_MON-DOSSIER.fods".
    std::replace(dossier.begin(), dossier.end(), ' ', '-');
    const std::filesystem::path source = std::filesystem::path(travail.Chemin()) / ("Inventaire_" + dossier + ".fods");
    {
      // The inner block closes the stream, so the file is complete on disk before the conversion
      // reads it.
      std::ofstream f(source, std::ios::binary | std::ios::trunc);
      f << ClasseurAnnotationsODS(lignes, entetes);
      if (travail.Chemin().empty() || !f.flush()) {
        KelMessageDlg::Afficher("Fermer les applications Excel !", mtWarning, mbOKSeul);
        return;
      }
    }
    // The converted file goes to the user's temporary folder and not beside its source: the
    // working folder object ends with this callback, while the workbook is opened after it.
    const std::filesystem::path cible =
        std::filesystem::path(KELChemin::GetCheminTempUtilisateur()) / source.filename().replace_extension(".xlsx");
    if (!Bureautique().ConvertirClasseur(source.string(), cible.string())) {
      KelMessageDlg::Afficher("Echec de l'ouverture de l'application Excel !", mtWarning, mbOKSeul);
      return;
    }
    // Set only once the conversion has succeeded. After any failure it stays empty, nothing is
    // opened, and the caller receives an empty path.
    classeur = cible.string();
  };
  attente.Executer();
  // Left to the user to complete and save where they choose.
  if (!classeur.empty()) KELShell::Ouvrir(classeur);
  return classeur;
}

void TFormAnnotationInventaire::Importer() {
  if (!ValiderLigne()) return;
  std::string fichier;
  // A cancelled choice or an empty name ends the import before any line is touched.
  if (!ChoisirFichier || !ChoisirFichier(fichier) || fichier.empty()) return;
  std::vector<std::string> erreurs;
  TAttente attente("AttenteImport");
  attente.SetTitre("Patientez");
  attente.SetTexte("Traitement en cours...");
  // The posts go through the window's checks, a refusal said as when typed.
  std::vector<TLigneAnnotation>& lignes = FLignes;
  attente.SurTraitement = [this, &fichier, &erreurs, &lignes](TAttente*) {
    const TDossierTravail travail("import");
    const std::string lu = travail.Chemin().empty() ? std::string() : (std::filesystem::path(travail.Chemin()) / "classeur.fods").string();
    if (lu.empty() || !Bureautique().ConvertirClasseur(fichier, lu)) {
      KelMessageDlg::Afficher("Echec de l'ouverture de l'application Excel !", mtWarning, mbOKSeul);
      return;
    }
    std::ifstream flux(lu, std::ios::binary);
    const std::string texte((std::istreambuf_iterator<char>(flux)), std::istreambuf_iterator<char>());
    const std::vector<TFeuilleClasseur> feuilles = LireClasseurODS(texte);
    // Positions in FLignes of the lines the filter shows, which the import receives beside the
    // full list. They stay right only while the list keeps its order.
    std::vector<size_t> visibles;
    for (int r = 0; r < DBGridAnnotation->rowCount() && r < static_cast<int>(lignes.size()); ++r)
      if (!DBGridAnnotation->isRowHidden(r)) visibles.push_back(static_cast<size_t>(r));
    ImporterClasseurAnnotations(lignes, visibles, feuilles, FinExercice(),
                                [&lignes](size_t Index, const TLigneAnnotation& Saisie) {
                                  bool modifiee = false;
                                  const std::string refus = PosterLigneAnnotation(lignes, Index, Saisie, modifiee);
                                  // True tells the import that the line was posted; after a
                                  // refusal the message is shown and false is returned. The grid
                                  // is not updated at this point but refilled once at the end.
                                  if (refus.empty()) return true;
                                  KelMessageDlg::Afficher(refus, mtWarning, mbOKSeul);
                                  return false;
                                },
                                erreurs);
  };
  try {
    attente.Executer();
  } catch (...) {
    // Lines posted before the failure are already in FLignes, so the grid is rebuilt on this path
    // too before the error goes on; otherwise it would show the old values.
    Remplir();
    throw;
  }
  Remplir();
  if (!erreurs.empty()) {
    TFormIntErreurs rapport;
    rapport.Caption = "Rapport d'immobilisation(s) non ajoutée(s)";
    rapport.BoutonContinuer = false;
    for (const std::string& e : erreurs) rapport.Liste().Ajouter(e);
    rapport.AfficherModal();
  }
}

// Hides the lines that fail one of the four criteria and never removes a row, which keeps row
// numbers equal to positions in FLignes.
void TFormAnnotationInventaire::Filtrer() {
  const auto commence = [](const std::string& Texte, const QLineEdit* E) {
    const std::string p = Trim(E->text().toStdString());
    // Matches the start of the text only, whatever the case, and an empty criterion accepts
    // everything. With "21", account 2154 stays and 2054 is hidden.
    return p.empty() || UpperCase(Texte).rfind(UpperCase(p), 0) == 0;
  };
  for (int r = 0; r < DBGridAnnotation->rowCount() && r < static_cast<int>(FLignes.size()); ++r) {
    const TLigneAnnotation& l = FLignes[static_cast<size_t>(r)];
    const bool garder = commence(l.Reg, EditRegroupement) && commence(l.Sec, EditSection) && commence(l.Npci, EditCompte) &&
                        commence(RadioLibelle->isChecked() ? l.Lib : l.ImNum, EditRecherche);
    DBGridAnnotation->setRowHidden(r, !garder);
  }
}

bool TFormAnnotationInventaire::eventFilter(QObject* Objet, QEvent* Evenement) {
  // Leaving the memo writes its text to every line of the asset.
  if (Objet == MemoAnnotation && Evenement->type() == QEvent::FocusOut) {
    const int r = DBGridAnnotation->currentRow();
    // The comparison avoids rewriting the lines, and the cells, when the memo was only visited.
    if (r >= 0 && r < static_cast<int>(FLignes.size()) &&
        MemoAnnotation->toPlainText().toStdString() != FLignes[static_cast<size_t>(r)].Annotation) {
      // Copied so that the search for the asset does not depend on the lines being changed by the
      // call below.
      const std::string num = FLignes[static_cast<size_t>(r)].ImNum;
      AnnoterImmo(FLignes, num, MemoAnnotation->toPlainText().toStdString());
      FRemplissage = true;
      for (int x = 0; x < DBGridAnnotation->rowCount(); ++x)
        if (FLignes[static_cast<size_t>(x)].ImNum == num && !FLignes[static_cast<size_t>(x)].Continuation())
          DBGridAnnotation->item(x, colAnnotation)->setText(MemoAnnotation->toPlainText());
      FRemplissage = false;
    }
  }
  // The event is passed on in every case, so the memo still handles its own loss of focus.
  return TFicheBDD::eventFilter(Objet, Evenement);
}

void TFormAnnotationInventaire::done(int Resultat) {
  // Closing always saves; a refused line keeps the window open.
  bool sauve = false;
  maintenanceqt::Executer([this, &sauve] {
    if (!ValiderLigne()) return;
    Enregistrer();
    // Reached only after both steps have gone through. A refusal, or an error before this point,
    // leaves it false and the window stays open with its entries.
    sauve = true;
  });
  if (!sauve) return;
  EditRecherche->clear();
  TFicheBDD::done(Resultat);
}

}  // namespace kel
