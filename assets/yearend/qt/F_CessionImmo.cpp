// The batch disposals window (see F_CessionImmo.h).
#include "assets/yearend/qt/F_CessionImmo.h"

#include <QComboBox>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QVBoxLayout>

#include <algorithm>
#include <cmath>
#include <functional>

#include "assets/maintenance/qt/OutilsMaintenanceQt.h"
#include "assets/yearend/OutilsCloture.h"
#include "foundation/Conversions.h"
#include "foundation/KELFormater.h"
#include "foundation/KelMessageDlg.h"
#include "ui/FormIntErreurs.h"
#include "ui/TAttente.h"

namespace kel {

using namespace maintenanceqt;

namespace {

// The window's long work in its wait window, titled "Patientez".
void Patienter(const std::string& Texte, int Maximum, const std::function<void(TAttente&)>& Travail) {
  // Both lambdas hold references to this call's locals, so the work has to be finished when
  // Executer returns. Callers pass 0 as Maximum when they have no row count to report, and the
  // grid's row count when the work moves the position itself.
  TAttente attente;
  attente.SetTitre("Patientez");
  attente.SetTexte(Texte);
  attente.SetValeurMax(Maximum);
  attente.SurTraitement = [&](TAttente*) { Travail(attente); };
  attente.Executer();
}

QString Q(const std::string& S) { return QString::fromStdString(S); }
QString Montant(Currency C) { return Q(KELFormater::Nombre(C, ktcMonnetaire)); }
// The two arrays run in parallel: index 2 is "Pourcentage" here and 'P' below. Remplir also relies
// on this order when it turns a code into a list index, so a new type has to be added in all three
// places.
const char* const Types[] = {"Quantité", "Valeur", "Pourcentage"};
const char CodesTypes[] = {'Q', 'V', 'P'};

}  // namespace

TFormCessionImmo::TFormCessionImmo(QWidget* Parent) : TFicheBDD(Parent) {
  setObjectName("FormCessionImmo");
  setWindowTitle("Sorties en lot des immobilisations");
  auto* notice = new QLabel(QString::fromUtf8("ATTENTION vous allez céder plusieurs immobilisations en même temps,  "
                                              "veuillez saisir une date de sortie globale"),
                            this);
  MaskEditDateCessionGlobale = Edit(this, "MaskEditDateCessionGlobale", false);
  // The mask asks for the day and month digits but leaves the year digits optional, so a text that
  // fits the mask may still not be a date; DateGlobale decides that.
  MaskEditDateCessionGlobale->setInputMask("99/99/0000;_");
  auto* recherche = new QGroupBox("Rechercher", this);
  EditRecherche = Edit(recherche, "EditRecherche", false);
  (new QHBoxLayout(recherche))->addWidget(EditRecherche);
  AdvColumnGridCessionImmo = new QTableWidget(0, NbColonnes, this);
  AdvColumnGridCessionImmo->setObjectName("AdvColumnGridCessionImmo");
  AdvColumnGridCessionImmo->setHorizontalHeaderLabels(
      {"", "Num.", "Structure", QString::fromUtf8("Libellé"), "Plan comptable", QString::fromUtf8("Qté restante"),
       "Type de sortie", QString::fromUtf8("Qté à sortir"), "Valeur de vente", "Vente/Mise au rebut",
       QString::fromUtf8("Amortir année en cours")});
  AdvColumnGridCessionImmo->setSelectionBehavior(QAbstractItemView::SelectRows);
  BitBtnSelectTout = Bouton(this, "BitBtnSelectTout", "&Sélect. Tout");
  BitBtnDeselectTout = Bouton(this, "BitBtnDeselectTout", "&Déselect. Tout");
  BitBtnAnnuler = Bouton(this, "BitBtnAnnuler", "A&nnuler");
  BitBtnValider = Bouton(this, "BitBtnValider", "&Valider");

  connect(MaskEditDateCessionGlobale, &QLineEdit::editingFinished, this, [this] { Executer([this] { RecalculerVentes(); }); });
  connect(EditRecherche, &QLineEdit::textChanged, this, [this](const QString& t) { Rechercher(t); });
  // Qt raises this signal for changes made by code as well as by the user, hence the FRemplissage
  // flag and the column test in MontantModifie.
  connect(AdvColumnGridCessionImmo, &QTableWidget::itemChanged, this, [this](QTableWidgetItem* i) { MontantModifie(i); });
  connect(AdvColumnGridCessionImmo->horizontalHeader(), &QHeaderView::sectionClicked, this, [this](int c) { Trier(c); });
  for (QPushButton* b : {BitBtnSelectTout, BitBtnDeselectTout}) {
    // The ticks change in the grid alone; FLignes learns of them when Lignes reads the cells back.
    connect(b, &QPushButton::clicked, this, [this, b] {
      for (int r = 0; r < AdvColumnGridCessionImmo->rowCount(); ++r)
        AdvColumnGridCessionImmo->item(r, colCoche)->setCheckState(b == BitBtnSelectTout ? Qt::Checked : Qt::Unchecked);
    });
  }
  connect(BitBtnAnnuler, &QPushButton::clicked, this, [this] { done(mrCancel); });
  // A refused or declined validation leaves the window open with its entries intact.
  connect(BitBtnValider, &QPushButton::clicked, this, [this] {
    Executer([this] {
      if (Valider()) done(mrOk);
    });
  });

  auto* date = new QHBoxLayout;
  date->addWidget(new QLabel("Date de sortie", this));
  date->addWidget(MaskEditDateCessionGlobale);
  date->addWidget(recherche);
  auto* boutons = new QHBoxLayout;
  boutons->addWidget(BitBtnSelectTout);
  boutons->addWidget(BitBtnDeselectTout);
  boutons->addStretch();
  boutons->addWidget(BitBtnAnnuler);
  boutons->addWidget(BitBtnValider);
  auto* principal = new QVBoxLayout(this);
  principal->addWidget(notice);
  principal->addLayout(date);
  principal->addWidget(AdvColumnGridCessionImmo);
  principal->addLayout(boutons);
  ApresCreation();
}

// Loads the lines at today's date without the time, then shows them by descending number. Setting
// the date by code does not raise editingFinished, so the sale values are not computed a second
// time.
void TFormCessionImmo::Preparer() {
  const TDateTime aujourdhui = std::floor(Now());
  Patienter("Traitement en cours...", 0, [&](TAttente& A) { FLignes = ChargerCessionsLot(aujourdhui, &A); });
  MaskEditDateCessionGlobale->setText(Q(FormatDateTime("dd/mm/yyyy", aujourdhui)));
  FColonneTri = colNum;
  TriAsc = false;
  // A negative column sorts and fills without reading the grid back. Passing colNum would lay the
  // old rows' ticks and sale values over the freshly loaded lines, and reverse the direction too.
  Trier(-1);
}

// Rebuilds the grid so that row r shows FLignes[r]. The other methods use the row number as an
// index into FLignes, so the vector must not be reordered without calling this again.
void TFormCessionImmo::Remplir() {
  FRemplissage = true;
  QTableWidget& g = *AdvColumnGridCessionImmo;
  g.setRowCount(0);
  // Going through zero rows first drops the old items and the drop-down lists placed in the cells.
  g.setRowCount(static_cast<int>(FLignes.size()));
  for (int r = 0; r < g.rowCount(); ++r) {
    const TLigneCessionLot& l = FLignes[static_cast<size_t>(r)];
    // The table takes ownership of the item, which is returned so that a check state can be added.
    // Removing the editable flag blocks typing only: the check boxes still answer to clicks.
    auto texte = [&](int c, const QString& t, bool Editable) {
      auto* i = new QTableWidgetItem(t);
      if (!Editable) i->setFlags(i->flags() & ~Qt::ItemIsEditable);
      g.setItem(r, c, i);
      return i;
    };
    texte(colCoche, "", false)->setCheckState(l.Coche ? Qt::Checked : Qt::Unchecked);
    texte(colNum, Q(l.ImNum), false);
    texte(colStructure, Q(l.Structure), false);
    texte(colLib, Q(l.Lib), false);
    texte(colCompte, Q(l.Npci), false);
    texte(colRestant, Montant(l.QteRestante), false);
    // The columns covered by a drop-down list get an empty item too.
    texte(colType, "", false);
    texte(colMontant, Montant(l.Montant), true);
    texte(colVente, Montant(l.ValeurVente), true);
    texte(colVenteRebut, "", false);
    texte(colAmortir, "", false)->setCheckState(l.Amortir ? Qt::Checked : Qt::Unchecked);
    auto* type = new QComboBox(&g);
    for (const char* t : Types) type->addItem(QString::fromUtf8(t));
    // Any code other than 'V' or 'P' shows as "Quantité". The index is set before the signal is
    // connected, so filling does not call ChoisirType.
    type->setCurrentIndex(l.Code == 'V' ? 1 : l.Code == 'P' ? 2 : 0);
    // The row is found from the list's own pointer when the choice is made, so no row number is
    // stored in the handler.
    connect(type, &QComboBox::currentTextChanged, this, [this, type](const QString& t) {
      for (int i = 0; i < AdvColumnGridCessionImmo->rowCount(); ++i)
        if (AdvColumnGridCessionImmo->cellWidget(i, colType) == type) ChoisirType(i, t);
    });
    g.setCellWidget(r, colType, type);
    auto* vente = new QComboBox(&g);
    vente->addItems({"Vente", "Mise au rebut"});
    vente->setCurrentIndex(l.TypeCession == 'M' ? 1 : 0);
    connect(vente, &QComboBox::currentTextChanged, this, [this, vente](const QString& t) {
      for (int i = 0; i < AdvColumnGridCessionImmo->rowCount(); ++i)
        if (AdvColumnGridCessionImmo->cellWidget(i, colVenteRebut) == vente) Executer([&] { ChoisirVenteRebut(i, t); });
    });
    g.setCellWidget(r, colVenteRebut, vente);
  }
  FRemplissage = false;
}

// Starts from a copy of FLignes, where type, amount and sale or scrapping are already current
// because their handlers write them at once. Ticks, depreciation and sale value are then taken
// from the cells; FLignes itself is unchanged.
std::vector<TLigneCessionLot> TFormCessionImmo::Lignes() const {
  std::vector<TLigneCessionLot> lignes = FLignes;
  const QTableWidget& g = *AdvColumnGridCessionImmo;
  for (int r = 0; r < g.rowCount() && static_cast<size_t>(r) < lignes.size(); ++r) {
    TLigneCessionLot& l = lignes[static_cast<size_t>(r)];
    l.Coche = g.item(r, colCoche)->checkState() == Qt::Checked;
    l.Amortir = g.item(r, colAmortir)->checkState() == Qt::Checked;
    // Typing in the sale value column has no handler that stores it, so this is where a typed
    // value reaches a line.
    LireMontantSaisi(g.item(r, colVente)->text().toStdString(), l.ValeurVente);
  }
  return lignes;
}

// A text that matches none of the three types leaves the code as it was.
void TFormCessionImmo::ChoisirType(int Ligne, const QString& Type) {
  for (size_t i = 0; i < 3; ++i)
    if (Type == QString::fromUtf8(Types[i])) FLignes[static_cast<size_t>(Ligne)].Code = CodesTypes[i];
  // Setting the list raises its signal and enters this method again; by then the texts are equal,
  // so the second pass stops here.
  if (auto* c = qobject_cast<QComboBox*>(AdvColumnGridCessionImmo->cellWidget(Ligne, colType)); c && c->currentText() != Type)
    c->setCurrentText(Type);
}

void TFormCessionImmo::ChoisirVenteRebut(int Ligne, const QString& Choix) {
  TLigneCessionLot& l = FLignes[static_cast<size_t>(Ligne)];
  l.TypeCession = Choix == "Mise au rebut" ? 'M' : 'V';
  if (auto* c = qobject_cast<QComboBox*>(AdvColumnGridCessionImmo->cellWidget(Ligne, colVenteRebut));
      c && c->currentText() != Choix) {
    // The list's signal calls this method again with the texts now equal, and that inner call sets
    // the sale value. Without the return it would be worked out twice.
    c->setCurrentText(Choix);
    return;
  }
  // Scrapping brings the sale value to zero, while a sale proposes the net book value at the
  // global date, replacing whatever the cell held.
  l.ValeurVente = l.TypeCession == 'M' ? Currency() : ValeurNetteComptable(l.ImNum, DateGlobale());
  AdvColumnGridCessionImmo->item(Ligne, colVente)->setText(l.TypeCession == 'M' ? "0" : Montant(l.ValeurVente));
}

// Gives the day without its time, or 0 when the text is not a date; callers test for that 0.
TDateTime TFormCessionImmo::DateGlobale() const {
  TDateTime d = 0;
  return TryStrToDate(Trim(MaskEditDateCessionGlobale->text().toStdString()), d) ? std::floor(d) : 0;
}

// Without a readable date the present values stay. Otherwise each 'V' row gets its net book value
// again, even over a value typed by hand, and scrapped rows keep theirs.
void TFormCessionImmo::RecalculerVentes() {
  const TDateTime date = DateGlobale();
  if (date <= 0) return;
  Patienter("Calcul des VNC...", AdvColumnGridCessionImmo->rowCount(), [&](TAttente& A) {
    for (int r = 0; r < AdvColumnGridCessionImmo->rowCount(); ++r) {
      A.SetPosition(r + 1);
      TLigneCessionLot& l = FLignes[static_cast<size_t>(r)];
      if (l.TypeCession != 'V') continue;
      l.ValeurVente = ValeurNetteComptable(l.ImNum, date);
      AdvColumnGridCessionImmo->item(r, colVente)->setText(Montant(l.ValeurVente));
    }
  });
}

void TFormCessionImmo::MontantModifie(QTableWidgetItem* Item) {
  // Changes made while the grid is being filled, or in another column, are ignored.
  if (FRemplissage || Item->column() != colMontant) return;
  TLigneCessionLot& l = FLignes[static_cast<size_t>(Item->row())];
  const std::string texte = Item->text().toStdString();
  // The flag keeps the setText below from calling this handler again.
  FRemplissage = true;
  // The check runs before l.Montant is touched, so the last accepted amount is still there to be
  // shown. An accepted text stays as typed until the next fill formats it.
  if (ControlerMontantCessionLot(l, texte)) {
    LireMontantSaisi(texte, l.Montant);
  } else {
    // The refused amount is not kept: the cell shows the last accepted one.
    Item->setText(Montant(l.Montant));
  }
  FRemplissage = false;
}

void TFormCessionImmo::Trier(int Colonne) {
  if (Colonne == colCoche || Colonne == colType || Colonne == colVenteRebut || Colonne == colAmortir) return;
  if (Colonne >= 0) {
    // Remplir rebuilds the cells from FLignes, so ticks and typed sale values must be brought back
    // first or the sort would lose them.
    FLignes = Lignes();
    // A new column starts descending and a second click reverses it: from number descending,
    // clicking the number gives ascending, then clicking the label gives label descending.
    TriAsc = Colonne == FColonneTri ? !TriAsc : false;
    FColonneTri = Colonne;
  }
  auto cle = [this](const TLigneCessionLot& l) -> std::string {
    switch (FColonneTri) {
      case colStructure: return l.Structure;
      case colLib: return l.Lib;
      case colCompte: return l.Npci;
      default: return l.ImNum;
    }
  };
  auto montant = [this](const TLigneCessionLot& l) {
    return FColonneTri == colRestant ? l.QteRestante : FColonneTri == colMontant ? l.Montant : l.ValeurVente;
  };
  // These columns compare as amounts, since as text "10" would come before "9".
  const bool nombre = FColonneTri == colRestant || FColonneTri == colMontant || FColonneTri == colVente;
  // Descending order swaps the operands instead of negating the result: equal rows then compare
  // false both ways, as the sort requires, and keep their previous order.
  std::stable_sort(FLignes.begin(), FLignes.end(), [&](const TLigneCessionLot& a, const TLigneCessionLot& b) {
    const bool avant = nombre ? montant(a) < montant(b) : cle(a) < cle(b);
    const bool apres = nombre ? montant(b) < montant(a) : cle(b) < cle(a);
    return TriAsc ? avant : apres;
  });
  Remplir();
}

void TFormCessionImmo::resizeEvent(QResizeEvent* Event) {
  TFicheBDD::resizeEvent(Event);
  AjusterLibelle();
}

void TFormCessionImmo::AjusterLibelle() {
  // The label takes what the other columns leave, the structure column apart.
  QTableWidget& g = *AdvColumnGridCessionImmo;
  int autres = 0;
  for (int c = 0; c < NbColonnes; ++c)
    if (c != colLib && c != colStructure) autres += g.columnWidth(c);
  // With a grid 900 wide and other columns totalling 700, the label gets 100; at 800 wide the
  // result is 0 and the minimum of 60 applies.
  g.setColumnWidth(colLib, std::max(LargeurLibelleMin, g.width() - autres - 100));
}

// Selects the first row whose text in the sorted column begins with the search, ignoring case:
// sorted by label, "bur" finds "Bureau". An empty search or one without a match leaves the
// selection alone.
void TFormCessionImmo::Rechercher(const QString& Texte) {
  const QString t = Texte.trimmed().toUpper();
  if (t.isEmpty()) return;
  for (int r = 0; r < AdvColumnGridCessionImmo->rowCount(); ++r) {
    if (AdvColumnGridCessionImmo->item(r, FColonneTri)->text().toUpper().left(t.size()) == t) {
      AdvColumnGridCessionImmo->selectRow(r);
      return;
    }
  }
}

// Checks the date, then the structures, and writes only after both have passed. Every false return
// comes before the write.
bool TFormCessionImmo::Valider() {
  const TDateTime date = DateGlobale();
  if (!ControlerDateCessionLot(date, QuestionMessage)) {
    MaskEditDateCessionGlobale->setFocus();
    return false;
  }
  // This is a working copy, so the components ticked further down go to the write without
  // appearing ticked in the grid.
  std::vector<TLigneCessionLot> lignes = Lignes();
  const std::vector<std::string> rapport = VerifierStructures(lignes);
  if (!rapport.empty()) {
    TFormIntErreurs erreurs;
    for (const std::string& l : rapport) erreurs.Liste().Ajouter(l);
    erreurs.AfficherModal();
    if (!QuestionMessage("Voulez-vous céder la ou les structure(s) ?\r\nEn sachant que même si les composants ne "
                         "sont pas cochés, ils seront cédés en même temps"))
      return false;
    // Reached only after the user has agreed; it must come before the write, which receives these
    // same lines.
    CocherComposants(lignes);
  }
  Patienter("Traitement en cours...", 0, [&](TAttente&) { EnregistrerCessionsLot(lignes, date); });
  Information("Cession terminée");
  return true;
}

}  // namespace kel
