/*
 * Edits one beneficiary's detail lines, benefit, allowance, withholding and VAT amounts, and date
 * of birth. Charger fills FLignes, and grid row n stands for FLignes[n]; a typed cell reaches the
 * line through itemChanged and CelluleModifiee. Leaving an edited line posts it through
 * PosterLigne, which checks it but stores nothing. Storing happens in Enregistrer, called by the
 * prints and by done, so closing saves too. FRemplissage is raised while code writes to the grid,
 * to keep the handlers from taking it for typing.
 */
#include "yearend/fees/qt/F_AsDas2Saisie.h"

#include <QApplication>
#include <QFormLayout>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QRegularExpression>
#include <QRegularExpressionValidator>
#include <QStyledItemDelegate>
#include <QVBoxLayout>

#include <algorithm>
#include <cmath>
#include <functional>
#include <memory>
#include <tuple>

#include "data/KELBdd.h"
#include "data/U_KELQuery.h"
#include "data/relations/TBlocEcriture.h"
#include "foundation/Conversions.h"
#include "foundation/evaluator/TEvaluateur.h"
#include "foundation/Format.h"
#include "foundation/KELFormater.h"
#include "foundation/KELValSQL.h"
#include "foundation/KelMessageDlg.h"
#include "foundation/Utf8.h"
#include "foundation/log/EGestion.h"
#include "foundation/log/U_KELException.h"
#include "ui/TAttente.h"
#include "ui/qt/BoutonFiche.h"
#include "yearend/fees/Das2.h"
#include "yearend/fees/qt/F_EditionAsDas2.h"

namespace kel {

namespace {

QString Q(const std::string& S) { return QString::fromStdString(S); }
const KELValSQL& Litteral() { return KELValSQLJet::Instance(); }

enum { ColDate, ColLib, ColMt, ColNat };

// A missing column, a null and a blank text give the same empty string. The three readers below
// follow the same rule with 0, so callers need no test of their own.
std::string Champ(TKELQuery& Q, const char* Nom) {
  TField* f = Q.FindField(Nom);
  return f == nullptr || f->IsNull() ? std::string() : Trim(f->AsString());
}
Currency ChampMt(TKELQuery& Q, const char* Nom) {
  TField* f = Q.FindField(Nom);
  return f == nullptr || f->IsNull() ? Currency() : Currency::DepuisDouble(f->AsFloat());
}
int32_t ChampEntier(TKELQuery& Q, const char* Nom) {
  TField* f = Q.FindField(Nom);
  return f == nullptr || f->IsNull() ? 0 : f->AsInteger();
}
// The time of day is cut off, so dates compare by day. 0 stands for no date throughout the window.
TDateTime ChampDate(TKELQuery& Q, const char* Nom) {
  TField* f = Q.FindField(Nom);
  return f == nullptr || f->IsNull() ? 0 : std::trunc(f->AsDateTime());
}
std::string TexteMt(Currency M) { return KELFormater::Nombre(M, ktcMonnetaire); }
// An amount as shown or typed: its blanks left out, the keypad's point read as the decimal comma; empty is 0. False
// for a text that is no amount.
bool LireMtSaisi(const QString& T, Currency& M) {
  // "1 234.50" becomes "1234,50". A character outside ASCII becomes "?", which makes the
  // conversion fail instead of being dropped unnoticed.
  std::string s;
  for (QChar c : T)
    if (!c.isSpace()) s += c == QChar('.') ? ',' : c.unicode() < 0x80 ? static_cast<char>(c.unicode()) : '?';
  // Reset first, so an empty text leaves 0 in M and returns true.
  M = Currency();
  return s.empty() || TryStrToCurr(s, M);
}
// For the header fields, where a text that is no amount counts as 0 without a message.
Currency LireMt(const QString& T) {
  Currency m;
  return LireMtSaisi(T, m) ? m : Currency();
}
// Empty parts at the start add no blank, and the final trim removes those left at the end: "",
// "RUE", "" gives "RUE".
std::string Joindre(std::initializer_list<std::string> Parties) {
  std::string r;
  for (const std::string& p : Parties) r += (r.empty() ? "" : " ") + p;
  return Trim(r);
}

// The nature column's editor: an editable list of the nine natures. A letter typed replaces the cell's nature
// (the checks refuse a letter that is not one when the line is posted); a choice in the list is written at once.
// Either way the cell keeps the first character only. The form's keys work in the open editor too: F7 puts the
// remembered nature in it, "+" writes the nature typed and adds a line.
class TDelegueNature : public QStyledItemDelegate {
public:
  // Takes the form's two actions as functions, so the delegate needs to know nothing of the form.
  // F7's text is asked for at the key press and is therefore the latest one remembered.
  TDelegueNature(QObject* Parent, std::function<QString()> RappelF7, std::function<void()> Plus)
      : QStyledItemDelegate(Parent), FRappelF7(std::move(RappelF7)), FPlus(std::move(Plus)) {}

  QWidget* createEditor(QWidget* Parent, const QStyleOptionViewItem&, const QModelIndex&) const override {
    auto* liste = new QComboBox(Parent);
    liste->setObjectName("ComboNature");
    liste->setEditable(true);
    // What is typed stays as typed: no entry added, no completion from the list.
    liste->setInsertPolicy(QComboBox::NoInsert);
    liste->setCompleter(nullptr);
    // The first character of each entry is the value stored, a blank for no nature. A label added
    // here must start with its code, because setEditorData and setModelData compare and keep that
    // character.
    for (const char* n : {"     - Aucune ", "H  - Honoraires", "C  - Commissions", "O  - Courtages", "R  - Ristournes",
                          "J   - Jetons de présence", "D  - Droits d'auteur", "I    - Droits d'inventeur", "A   - Autres rémunérations "})
      liste->addItem(QString::fromUtf8(n));
    liste->setMaxVisibleItems(9);
    // Qt declares createEditor const, while committing and closing emit signals that are not;
    // hence the cast.
    auto* delegue = const_cast<TDelegueNature*>(this);
    // activated comes from a user's choice and not from setCurrentIndex, so filling the editor
    // does not close it at once. The data is committed before the close, which disposes of the
    // editor.
    connect(liste, &QComboBox::activated, liste, [delegue, liste](int) {
      emit delegue->commitData(liste);
      emit delegue->closeEditor(liste, QAbstractItemDelegate::NoHint);
    });
    // The filter is a child of the list and is destroyed with it.
    liste->lineEdit()->installEventFilter(new TTouchesNature(liste, *delegue));
    return liste;
  }

  void setEditorData(QWidget* Editeur, const QModelIndex& Index) const override {
    auto* liste = qobject_cast<QComboBox*>(Editeur);
    if (liste == nullptr) return QStyledItemDelegate::setEditorData(Editeur, Index);
    const QString nature = Index.data(Qt::EditRole).toString().left(1);
    // -1 selects no entry: the case of an empty cell or of a letter outside the list.
    int courant = -1;
    for (int i = 0; i < liste->count() && !nature.isEmpty(); ++i)
      if (liste->itemText(i).left(1) == nature) courant = i;
    // Must come before the text is set: on an editable list, changing the entry writes its full
    // label in the edit line, and the line below replaces it with the letter alone.
    liste->setCurrentIndex(courant);
    // The nature alone, all selected: the key that opened the editor replaces it.
    liste->lineEdit()->setText(nature);
    liste->lineEdit()->selectAll();
  }

  void setModelData(QWidget* Editeur, QAbstractItemModel* Modele, const QModelIndex& Index) const override {
    auto* liste = qobject_cast<QComboBox*>(Editeur);
    if (liste == nullptr) return QStyledItemDelegate::setModelData(Editeur, Modele, Index);
    // Choosing "H  - Honoraires" writes "H", and typing "h" writes "h"; CelluleModifiee then
    // normalises the letter.
    Modele->setData(Index, liste->currentText().left(1), Qt::EditRole);
  }

  void updateEditorGeometry(QWidget* Editeur, const QStyleOptionViewItem& Option, const QModelIndex&) const override {
    // Wide enough to read the natures' labels.
    QRect r = Option.rect;
    // In a viewport 500 wide, an editor 150 wide starting at 450 would end at 599. It is moved to
    // end at 499 and so starts at 350. If it is wider than the viewport, the second bound makes it
    // start at 0.
    r.setWidth(std::max(r.width(), Editeur->sizeHint().width()));
    if (const QWidget* p = Editeur->parentWidget(); p != nullptr && r.right() >= p->width()) r.moveRight(std::max(p->width() - 1, r.width() - 1));
    Editeur->setGeometry(r);
  }

private:
  // The keys of the form caught in the editor's text, before it takes them.
  class TTouchesNature : public QObject {
  public:
    // The list is both the parent and the target, so the filter cannot outlive the editor it
    // writes to.
    TTouchesNature(QComboBox* Liste, TDelegueNature& Delegue) : QObject(Liste), FListe(Liste), FDelegue(Delegue) {}
    bool eventFilter(QObject* Objet, QEvent* Event) override {
      if (Event->type() != QEvent::KeyPress) return QObject::eventFilter(Objet, Event);
      const int touche = static_cast<QKeyEvent*>(Event)->key();
      // F7 is handled here because the form's filter looks for editors lying directly in the
      // grid's viewport, and this edit line lies inside the list.
      if (touche == Qt::Key_F7 && FDelegue.FRappelF7) {
        FListe->lineEdit()->setText(FDelegue.FRappelF7());
        FListe->lineEdit()->selectAll();
        return true;
      }
      if (touche == Qt::Key_Plus && FDelegue.FPlus) {
        // Write, close, then add: AjouterLigne checks the current line and rebuilds the grid, so
        // the typed nature has to be in the line before that. NoHint keeps the close from posting
        // the line a first time.
        emit FDelegue.commitData(FListe);
        emit FDelegue.closeEditor(FListe, QAbstractItemDelegate::NoHint);
        FDelegue.FPlus();
        return true;
      }
      // Other keys go on to the edit line.
      return false;
    }

  private:
    QComboBox* FListe;
    TDelegueNature& FDelegue;
  };
  std::function<QString()> FRappelF7;
  std::function<void()> FPlus;
};

// The cells' editors pass their keys to the form first ("+" adds a line from the date or the amount too).
class TDelegueTouches : public QStyledItemDelegate {
public:
  TDelegueTouches(QObject* Parent, QObject* Forme) : QStyledItemDelegate(Parent), FForme(Forme) {}
  QWidget* createEditor(QWidget* Parent, const QStyleOptionViewItem& Option, const QModelIndex& Index) const override {
    QWidget* e = QStyledItemDelegate::createEditor(Parent, Option, Index);
    // The form's eventFilter then sees the keys typed in the cell, which it needs for F7 and "+".
    if (e != nullptr) e->installEventFilter(FForme);
    return e;
  }

protected:
  QObject* FForme;
};

// The date cell is typed in a dd/mm/yyyy mask; a mask left blank is an empty date.
class TDelegueDate : public TDelegueTouches {
public:
  using TDelegueTouches::TDelegueTouches;
  QWidget* createEditor(QWidget* Parent, const QStyleOptionViewItem&, const QModelIndex&) const override {
    auto* e = new QLineEdit(Parent);
    e->setObjectName("EditDate");
    e->setInputMask("99/99/9999;_");
    // This editor is made without the base class, so the filter has to be installed here as well.
    e->installEventFilter(FForme);
    return e;
  }
  void setModelData(QWidget* Editeur, QAbstractItemModel* Modele, const QModelIndex& Index) const override {
    auto* e = qobject_cast<QLineEdit*>(Editeur);
    if (e == nullptr) return QStyledItemDelegate::setModelData(Editeur, Modele, Index);
    const QString t = e->text();
    // With no digit typed, the text holds nothing but separators and blanks; the cell then gets an
    // empty text and CelluleModifiee sets the date to 0.
    Modele->setData(Index, QString(t).remove('/').trimmed().isEmpty() ? QString() : t, Qt::EditRole);
  }
};

}  // namespace

TFormAsDas2Saisie::TFormAsDas2Saisie(const TDas2& Das2, QWidget* Parent) : TFicheBDD(Parent), FDas2(Das2) {
  setObjectName("FormAsDas2Saisie");
  setWindowTitle("Saisie DAS2");
  auto* principal = new QVBoxLayout(this);
  auto* haut = new QHBoxLayout;
  auto* tiers = new QGroupBox("Tiers", this);
  auto* ft = new QFormLayout(tiers);
  const auto libelle = [this](const char* Nom) {
    auto* l = new QLabel(this);
    l->setObjectName(Nom);
    return l;
  };
  LabelCompte = libelle("LabelCompte");
  LabelCompte->setAutoFillBackground(true);
  LabelCompte->setStyleSheet("background-color: #FFFFE1");
  LabelNom = libelle("LabelNom");
  LabelSiret = libelle("LabelSiret");
  LabelProfession = libelle("LabelProfession");
  ft->addRow("Compte Comptable", LabelCompte);
  ft->addRow("Nom / Raison sociale", LabelNom);
  ft->addRow(QString::fromUtf8("N° Siret"), LabelSiret);
  ft->addRow("Profession", LabelProfession);
  haut->addWidget(tiers);
  auto* adresse = new QGroupBox("Adresse ", this);
  auto* fa = new QVBoxLayout(adresse);
  LabelAdresse1 = libelle("LabelAdresse1");
  LabelAdresse2 = libelle("LabelAdresse2");
  LabelAdresse3 = libelle("LabelAdresse3");
  for (QLabel* l : {LabelAdresse1, LabelAdresse2, LabelAdresse3}) fa->addWidget(l);
  haut->addWidget(adresse);
  principal->addLayout(haut);

  DBGridLignes = new QTableWidget(0, 4, this);
  DBGridLignes->setObjectName("DBGridLignes");
  DBGridLignes->setHorizontalHeaderLabels({"Date", QString::fromUtf8("Libellé"), "Montant", "Nature"});
  DBGridLignes->setToolTip("Calculatrice (F12)");
  DBGridLignes->setSelectionMode(QAbstractItemView::SingleSelection);
  DBGridLignes->setEditTriggers(QAbstractItemView::AnyKeyPressed | QAbstractItemView::DoubleClicked | QAbstractItemView::EditKeyPressed);
  // The delegates get the grid as parent because a Qt view does not take ownership of its
  // delegates.
  DBGridLignes->setItemDelegate(new TDelegueTouches(DBGridLignes, this));
  DBGridLignes->setItemDelegateForColumn(ColDate, new TDelegueDate(DBGridLignes, this));
  // The functions read FSauvePourF7 and call AjouterLigne when the key is pressed, not now, so a
  // line posted later is the one recalled.
  DBGridLignes->setItemDelegateForColumn(
      ColNat, new TDelegueNature(DBGridLignes, [this] { return Q(FSauvePourF7.Nature); }, [this] { AjouterLigne(); }));
  principal->addWidget(DBGridLignes);
  DBGridLignes->installEventFilter(this);
  // Enter in a cell being typed posts the line once the cell is written (the editor's closing with its submit
  // hint comes after the cell's data).
  for (QAbstractItemDelegate* d : {DBGridLignes->itemDelegate(), DBGridLignes->itemDelegateForColumn(ColDate), DBGridLignes->itemDelegateForColumn(ColNat)})
    connect(d, &QAbstractItemDelegate::closeEditor, this, [this](QWidget*, QAbstractItemDelegate::EndEditHint Indice) {
      if (Indice == QAbstractItemDelegate::SubmitModelCache) PosterLigne(DBGridLignes->currentRow());
    });
  // A child of the viewport, so that it can be laid over a cell with the cell's own coordinates.
  // It has the same parent as the cell editors, which is why eventFilter tests for it first.
  EditCalculatrice = new QLineEdit(DBGridLignes->viewport());
  EditCalculatrice->setObjectName("EditCalculatrice");
  EditCalculatrice->hide();
  EditCalculatrice->installEventFilter(this);
  auto* total = new QHBoxLayout;
  total->addStretch();
  total->addWidget(new QLabel("Total :", this));
  LabelTotal = libelle("LabelTotal");
  total->addWidget(LabelTotal);
  principal->addLayout(total);
  // The legend of the rows' colours.
  auto* legende = new QHBoxLayout;
  legende->addWidget(new QLabel(QString::fromUtf8("Légende :"), this));
  for (const auto& [nom, texte, couleur, bulle] :
       {std::tuple{"LabelLegendeN", "Ecritures N", "#FFFFFF", "Les écritures de N apparaissent sur un fond blanc"},
        {"LabelLegendeHisto", "N - x", "#C0DCFF", "Les écritures de N-1 apparaissent sur un fond bleu"},
        {"LabelLegendeManuelle", "Manuelle", "#C0FFC0", "Les lignes ajoutées manuellement apparaissent sur un fond vert"},
        {"LabelLegendeNonAffecte", "Non affect.", "#FF8080", "Les lignes sans nature apparaissent sur un fond rouge"}}) {
    auto* l = new QLabel(QString::fromUtf8(texte), this);
    l->setObjectName(nom);
    l->setAutoFillBackground(true);
    l->setStyleSheet(QString("background-color: %1; padding: 1px 6px").arg(couleur));
    l->setToolTip(QString::fromUtf8(bulle));
    legende->addWidget(l);
  }
  legende->addStretch();
  principal->addLayout(legende);
  connect(DBGridLignes, &QTableWidget::itemChanged, this, [this](QTableWidgetItem* I) { CelluleModifiee(I); });
  connect(DBGridLignes, &QTableWidget::currentCellChanged, this, [this](int Ligne, int Colonne, int Avant, int) {
    // Rebuilding the grid or moving the cell from code also changes the current cell; without this
    // guard that would check and post lines nobody has left.
    if (FRemplissage) return;
    // Leaving a line edited posts it, after the line's checks; a line only looked at is not checked.
    // A refused line stays current, on the column of its check.
    if (Avant >= 0 && Ligne != Avant && !PosterLigne(Avant)) return;
    if (Ligne != Avant) FLigneInseree = -1;
    // On a linked line only the nature changes.
    if (Ligne >= 0 && Ligne < static_cast<int>(FLignes.size())) {
      const TLigneSaisieDas2& l = FLignes[static_cast<size_t>(Ligne)];
      // Manual means linked to no entry: both codes are 0. RemplirGrille, Colorer and
      // SupprimerLigne use the same test.
      const bool manuelle = l.LeCode == 0 && l.HleCode == 0;
      BitBtnSupprimer->setEnabled(manuelle);
      if (!manuelle && Colonne != ColNat) {
        // The flag stops this move from running the handler a second time.
        FRemplissage = true;
        DBGridLignes->setCurrentCell(Ligne, ColNat);
        FRemplissage = false;
      }
    }
  });

  auto* bande = new QGridLayout;
  const auto montant = [this](const char* Nom) {
    auto* e = new QLineEdit(this);
    e->setObjectName(Nom);
    e->setMaxLength(12);
    // Figures only: a letter typed is dropped by the key, the amount as it was.
    e->setValidator(new QRegularExpressionValidator(QRegularExpression(QStringLiteral("^-?[0-9\\s]*([.,][0-9]*)?$")), e));
    return e;
  };
  const auto choix = [this](const char* Nom, std::initializer_list<std::pair<const char*, const char*>> Items) {
    auto* c = new QComboBox(this);
    c->setObjectName(Nom);
    // The label is for the eye and the letter is kept as the item's data. Charger finds an entry
    // by that letter and Entete reads it back, so labels may change and letters may not.
    for (const auto& [t, code] : Items) c->addItem(QString::fromUtf8(t), QString::fromUtf8(code));
    return c;
  };
  ComboAvantage = choix("ComboAvantage", {{"Aucun", "Z"}, {"Nourriture", "N"}, {"Logement", "L"}, {"Voiture", "V"}, {"Outils NTIC", "T"}, {"Autres", "A"}});
  ComboIndemnite = choix("ComboIndemnite", {{"Aucun", "Z"}, {"Allocation", "F"}, {"Rembours.", "R"}, {"P.C  empl.", "P"}});
  ComboRetenue = choix("ComboRetenue", {{"Aucun", "Z"}, {"Taux réduit", "R"}, {"Dispense", "D"}});
  EditAvantage = montant("EditAvantage");
  EditIndemnite = montant("EditIndemnite");
  EditTVA = montant("EditTVA");
  EditRetenue = montant("EditRetenue");
  // The VAT box has an amount and no kind, so its list is null and no row is made for it.
  const auto zone = [this, bande](int Colonne, const char* Titre, QComboBox* C, QLineEdit* E) {
    auto* g = new QGroupBox(QString::fromUtf8(Titre), this);
    auto* f = new QFormLayout(g);
    f->addRow("Montant :", E);
    if (C) f->addRow(C);
    bande->addWidget(g, 0, Colonne);
  };
  zone(0, "Avantages en nature", ComboAvantage, EditAvantage);
  zone(1, "Indemnités et remboursement", ComboIndemnite, EditIndemnite);
  zone(2, "TVA nette sur droits d'auteur", nullptr, EditTVA);
  zone(3, "Retenue à la source", ComboRetenue, EditRetenue);
  GroupBoxDateNaissance = new QGroupBox(QString::fromUtf8("Bénéficiaire de droits D/I"), this);
  GroupBoxDateNaissance->setObjectName("GroupBoxDateNaissance");
  auto* fn = new QFormLayout(GroupBoxDateNaissance);
  MaskEditDateNaissance = new QLineEdit(this);
  MaskEditDateNaissance->setObjectName("MaskEditDateNaissance");
  MaskEditDateNaissance->setInputMask("99/99/9999;_");
  MaskEditDateNaissance->setToolTip(QString::fromUtf8(
      "Champ obligatoire pour les personnes physiques recevant des droits d’auteur et/ou des droits d’inventeur, résidentes d’un pays "
      "de l’Union européenne, en dehors de la France."));
  fn->addRow("Date de naissance", MaskEditDateNaissance);
  bande->addWidget(GroupBoxDateNaissance, 0, 4);
  principal->addLayout(bande);
  connect(EditTVA, &QLineEdit::editingFinished, this, [this] { AfficherDateNaissance(); });
  connect(MaskEditDateNaissance, &QLineEdit::editingFinished, this, [this] {
    const QString t = MaskEditDateNaissance->text();
    TDateTime d = 0;
    // The mask asks for digits, not for a real date, so a full field can still fail here. The
    // focus goes back to it; the amounts and lines are left alone.
    if (t != "  /  /    " && !t.trimmed().isEmpty() && !TryStrToDate(t.toStdString(), d)) {
      KelMessageDlg::Afficher("Date incorrecte !", mtWarning, mbOKSeul);
      MaskEditDateNaissance->setFocus();
    }
  });

  const auto bouton = [this](const char* Nom, const char* Texte) { return BoutonFiche(this, Nom, Texte); };
  BitBtnAjouter = bouton("BitBtnAjouter", "&Ajouter (+)");
  BitBtnAjouter->setToolTip(QString::fromUtf8("Ajouter une ligne (touche +)"));
  BitBtnSupprimer = bouton("BitBtnSupprimer", "&Supprimer...");
  BitBtnEditions = bouton("BitBtnEditions", "Editions");
  BitBtnFermer = bouton("BitBtnFermer", "&Fermer");
  connect(BitBtnEditions, &QPushButton::clicked, this, [this] {
    try {
      Editions();
    } catch (const std::exception& e) {
      KelMessageDlg::Afficher(MessageException(e), mtError, mbOKSeul);
    }
  });
  connect(BitBtnAjouter, &QPushButton::clicked, this, [this] { AjouterLigne(); });
  connect(BitBtnSupprimer, &QPushButton::clicked, this, [this] { SupprimerLigne(); });
  connect(BitBtnFermer, &QPushButton::clicked, this, [this] { done(mrOk); });
  auto* boutons = new QHBoxLayout;
  boutons->addWidget(BitBtnAjouter);
  boutons->addWidget(BitBtnSupprimer);
  boutons->addWidget(BitBtnEditions);
  boutons->addStretch();
  boutons->addWidget(BitBtnFermer);
  principal->addLayout(boutons);
  setMinimumSize(930, 400);
  // The form sees its controls' keys first ("+" from any of them).
  for (QWidget* w : findChildren<QWidget*>())
    if (w != EditCalculatrice) w->installEventFilter(this);
  // Set once the controls exist, like the filters above, and before ApresCreation.
  GererTouchePoint = true;
  ApresCreation();
}

int TFormAsDas2Saisie::ShowModal() { return ExecuterModal(*this); }

void TFormAsDas2Saisie::showEvent(QShowEvent* Event) {
  TFicheBDD::showEvent(Event);
  // The beneficiary's lines are loaded under the wait window; a failure is told once it has closed.
  std::string erreur;
  TAttente attente("AttenteChargement");
  // The error is kept as text because the exception must not cross the wait window, and a message
  // is better shown once the loading is over.
  attente.SurTraitement = [this, &erreur](TAttente*) {
    try {
      Charger();
    } catch (const std::exception& e) {
      erreur = MessageException(e);
    }
  };
  attente.Executer();
  if (!erreur.empty()) KelMessageDlg::Afficher(erreur, mtError, mbOKSeul);
}

// Reads the card, the header, then the lines, and ends by recording the header as read. The order
// matters at the end: the grid needs the sorted lines, and CleEntete needs the fields filled.
void TFormAsDas2Saisie::Charger() {
  const std::string com = Trim(TierCom);
  // For code 12 the filter starts with "TIER_CODE = 12 AND ", followed by the TIER_COM test. An
  // empty TIER_COM may be stored as an empty text or as a null, and both are looked for.
  const std::string filtre = Format("TIER_CODE = %d AND ", TierCode) +
                             (com.empty() ? std::string("(TIER_COM = \"\" OR TIER_COM IS NULL)") : "TIER_COM = " + Litteral().Texte(com));
  {
    std::unique_ptr<TKELQuery> t =
        KELBdd::CreerRequete(com.empty() ? "DB_D_COMPTA" : "DB_C_COMPTA", Format("SELECT * FROM TIERS WHERE TIER_CODE = %d", TierCode));
    if (!t->Eof()) {
      LabelCompte->setText(Q(Champ(*t, "CPT_CODE")));
      LabelNom->setText(Q(Champ(*t, "TIER_RS")));
      LabelSiret->setText(Q(Champ(*t, "TIER_SIREN") + Champ(*t, "TIER_NIC")));
      LabelProfession->setText(Q(Champ(*t, "TIER_PROFESSION")));
      FPays = Champ(*t, "TIER_PAYS");
      FPrenom = Champ(*t, "TIER_PRENOM");
      std::string pays;
      // The country's name is optional: without a code, the table or a matching row it stays empty
      // and the address is shown without it.
      if (!FPays.empty() && KELBdd::ExisteTable("DB_C_COMMUN", "EDI_PAYS")) {
        std::unique_ptr<TKELQuery> p = KELBdd::CreerRequete(
            "DB_C_COMMUN", "SELECT EDI_LIB FROM EDI_PAYS WHERE EDI_CODE = " + Litteral().Texte(utf8::MajusculesAscii(FPays)));
        if (!p->Eof()) pays = Champ(*p, "EDI_LIB");
      }
      LabelAdresse1->setText(Q(Joindre({Champ(*t, "TIER_NUM_VOIE"), Champ(*t, "TIER_NAT_VOIE"), Champ(*t, "TIER_HAMEAU")})));
      LabelAdresse2->setText(Q(Champ(*t, "TIER_CPLT")));
      LabelAdresse3->setText(Q(Joindre({Champ(*t, "TIER_POSTAL"), Champ(*t, "TIER_BUREAU"), pays})));
    }
  }
  {
    std::unique_ptr<TKELQuery> d = KELBdd::CreerRequete("DB_D_REVISION", "SELECT * FROM DAS2 WHERE " + filtre);
    if (!d->Eof()) {
      // findData gives -1 for an unknown or empty code, which leaves the list with no selection;
      // Entete then returns an empty code for it.
      const auto choisir = [](QComboBox* C, const std::string& Code) { C->setCurrentIndex(C->findData(Q(Code))); };
      choisir(ComboAvantage, Champ(*d, "DAS2_AN_NAT"));
      choisir(ComboIndemnite, Champ(*d, "DAS2_IND_NAT"));
      choisir(ComboRetenue, Champ(*d, "DAS2_RET_NAT"));
      const auto mt = [&d](QLineEdit* E, const char* Nom) {
        const Currency m = ChampMt(*d, Nom);
        // A zero is shown as an empty field. Both read back as 0, so showing it this way does not
        // count as a change of the header.
        E->setText(m == Currency() ? QString() : Q(TexteMt(m)));
      };
      mt(EditAvantage, "DAS2_AN_MT");
      mt(EditIndemnite, "DAS2_IND_MT");
      mt(EditTVA, "DAS2_TVA_MT");
      mt(EditRetenue, "DAS2_RET_MT");
      const TDateTime n = ChampDate(*d, "DAS2_DATE_NAI");
      MaskEditDateNaissance->setText(n == 0 ? QString() : Q(DateToStr(n)));
    }
  }
  FLignes.clear();
  std::unique_ptr<TKELQuery> q = KELBdd::CreerRequete("DB_D_REVISION", "SELECT * FROM DAS2_DETAIL WHERE " + filtre);
  for (q->First(); !q->Eof(); q->Next()) {
    TLigneSaisieDas2 l;
    l.LeCode = ChampEntier(*q, "LE_CODE");
    l.HleCode = ChampEntier(*q, "HLE_CODE");
    // A single blank is the window's value for "no nature". Nulls and empty texts are brought to
    // it here, as the total and the colours compare with " " alone.
    l.Nature = q->FieldByName("DAS2_D_NAT").IsNull() ? std::string(" ") : q->FieldByName("DAS2_D_NAT").AsString();
    if (l.Nature.empty()) l.Nature = " ";
    // A linked line stores the code of its entry, not its content. The current year's entry is
    // looked for when LE_CODE is set, otherwise the history's through HLE_CODE.
    const TLigneDas2* e = l.LeCode != 0 ? FDas2.LigneN(l.LeCode) : l.HleCode != 0 ? FDas2.LigneHisto(l.HleCode) : nullptr;
    if (e != nullptr) {
      l.Date = e->Date;
      l.Lib = e->Lib;
      const bool histo = l.LeCode == 0;
      // A debit counts as positive and a credit as negative: debit 0 and credit 120 give minus the
      // TTC amount computed from 120, while debit 120 gives plus that amount.
      l.Mt = e->Debit == Currency() ? -FDas2.MontantTTC(*e, histo, e->Credit) : FDas2.MontantTTC(*e, histo, e->Debit);
    } else if (l.LeCode == 0 && l.HleCode == 0) {
      l.Date = ChampDate(*q, "DAS2_D_DATE");
      l.Lib = Champ(*q, "DAS2_D_LIB");
      l.Mt = ChampMt(*q, "DAS2_D_MT");
    }
    FLignes.push_back(l);
  }
  // Date order, lines of one date in table order.
  std::vector<size_t> ordre(FLignes.size());
  // Positions are sorted instead of lines because std::sort does not keep the order of equal
  // items; comparing positions on equal dates restores it. Lines dated 5, 3, 5 come out as
  // positions 1, 0, 2.
  for (size_t i = 0; i < ordre.size(); ++i) ordre[i] = i;
  std::sort(ordre.begin(), ordre.end(), [this](size_t A, size_t B) { return FLignes[A].Date < FLignes[B].Date || (FLignes[A].Date == FLignes[B].Date && A < B); });
  std::vector<TLigneSaisieDas2> tries;
  for (size_t i : ordre) tries.push_back(FLignes[i]);
  FLignes = std::move(tries);
  // Before anything is posted, F7 recalls the latest line by date.
  if (!FLignes.empty()) FSauvePourF7 = FLignes.back();
  // The lines are as stored, so there is none to check yet. This comes before the grid is filled
  // and a cell made current.
  FLigneModifiee = -1;
  RemplirGrille();
  BitBtnSupprimer->setEnabled(false);
  // The nature is the one column that can be typed on a linked line as on a manual one, hence the
  // starting cell.
  if (!FLignes.empty()) DBGridLignes->setCurrentCell(0, ColNat);
  DBGridLignes->setFocus();
  AfficherDateNaissance();
  // Taken last, from the fields themselves, so that it can be compared with what they hold at
  // saving time.
  FEnteteLu = CleEntete();
}

// Puts the header's values in one text, so a single comparison tells whether something changed.
// Amounts go through Currency, so "10" and "10,00" are the same; the date of birth is compared as
// typed.
std::string TFormAsDas2Saisie::CleEntete() const {
  const TEnteteSaisieDas2 e = Entete();
  return e.AnNat + "|" + KELValSQL::Monnaie(e.AnMt) + "|" + e.IndNat + "|" + KELValSQL::Monnaie(e.IndMt) + "|" + e.RetNat + "|" +
         KELValSQL::Monnaie(e.RetMt) + "|" + KELValSQL::Monnaie(e.TvaMt) + "|" + MaskEditDateNaissance->text().toStdString();
}

// Rebuilds the rows from FLignes, which holds the truth; call it after lines are added, removed or
// sorted. It does not choose a current cell, and the callers do so afterwards.
void TFormAsDas2Saisie::RemplirGrille() {
  FRemplissage = true;
  DBGridLignes->setRowCount(static_cast<int>(FLignes.size()));
  for (int r = 0; r < static_cast<int>(FLignes.size()); ++r) {
    const TLigneSaisieDas2& l = FLignes[static_cast<size_t>(r)];
    const bool manuelle = l.LeCode == 0 && l.HleCode == 0;
    // A zero amount is left blank on a manual line or one without a date, as it has not been typed
    // yet. A dated linked line shows its zero.
    const QString textes[] = {l.Date == 0 ? QString() : Q(DateToStr(l.Date)), Q(l.Lib), l.Mt == Currency() && (manuelle || l.Date == 0) ? QString() : Q(TexteMt(l.Mt)),
                              Q(l.Nature)};
    for (int c = 0; c < 4; ++c) {
      auto* i = new QTableWidgetItem(textes[c]);
      if (c == ColDate || c == ColNat) i->setTextAlignment(Qt::AlignCenter);
      if (c == ColMt) i->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
      // Date, label and amount belong to the linked entry, so these cells lose their editable
      // flag. RappelerF7 and AfficherCalculatrice test that flag too.
      if (!manuelle && c != ColNat) i->setFlags(i->flags() & ~Qt::ItemIsEditable);
      DBGridLignes->setItem(r, c, i);
    }
    Colorer(r);
  }
  FRemplissage = false;
  LabelTotal->setText(Q(TexteMt(CalculerTotal())));
}

// The tests go from the strongest case to the weakest: no date gives no colour, a linked line
// without a nature is red whatever its year, a manual line is green even without a nature, then
// history is blue and the current year white. Callers raise FRemplissage, since setting a
// background emits itemChanged.
void TFormAsDas2Saisie::Colorer(int Ligne) {
  const TLigneSaisieDas2& l = FLignes[static_cast<size_t>(Ligne)];
  QColor fond(Qt::white);
  if (l.Date == 0) fond = QColor();
  else if (l.Nature == " " && (l.LeCode != 0 || l.HleCode != 0)) fond = QColor(255, 128, 128);
  else if (l.LeCode == 0 && l.HleCode == 0) fond = QColor(192, 255, 192);
  else if (l.LeCode == 0) fond = QColor(192, 220, 255);
  for (int c = 0; c < 4; ++c)
    if (QTableWidgetItem* i = DBGridLignes->item(Ligne, c)) i->setBackground(fond.isValid() ? QBrush(fond) : QBrush());
}

// The single way from a cell to its line: typing, F7, the calculator and the nature list all end
// here through itemChanged. It converts the text, rewrites the cell in its final form, then
// refreshes the colour and the total.
void TFormAsDas2Saisie::CelluleModifiee(QTableWidgetItem* Item) {
  if (FRemplissage || Item == nullptr) return;
  const int r = Item->row();
  if (r < 0 || r >= static_cast<int>(FLignes.size())) return;
  TLigneSaisieDas2& l = FLignes[static_cast<size_t>(r)];
  // Marks the row as needing its checks; PosterLigne lets an unmarked row go unchecked.
  FLigneModifiee = r;
  const std::string texte = Item->text().toStdString();
  switch (Item->column()) {
    case ColDate: {
      TDateTime d = 0;
      // A text that is no date gives 0, and Colorer then takes the row's colour away.
      l.Date = TryStrToDate(Trim(texte), d) ? std::trunc(d) : 0;
      break;
    }
    case ColLib:
      l.Lib = utf8::Debut(texte, 32);
      break;
    case ColMt: {
      // A text that is no amount is refused: the line keeps its amount, shown again.
      Currency m;
      if (LireMtSaisi(Item->text(), m)) {
        l.Mt = m;
        // Shown as an amount, as the other lines.
        FRemplissage = true;
        Item->setText(m == Currency() ? QString() : Q(TexteMt(m)));
        FRemplissage = false;
      } else {
        KelMessageDlg::Afficher("Attention: montant incorrect !", mtWarning, mbOKSeul);
        FRemplissage = true;
        Item->setText(Q(TexteMt(l.Mt)));
        FRemplissage = false;
      }
      break;
    }
    case ColNat: {
      // The first character typed, upper case without accents; empty is no nature.
      const std::string n = texte.empty() ? std::string(" ") : NatureSaisieDas2(utf8::Debut(texte, 1));
      l.Nature = n.empty() ? " " : n;
      FRemplissage = true;
      Item->setText(Q(l.Nature));
      FRemplissage = false;
      break;
    }
  }
  FRemplissage = true;
  Colorer(r);
  FRemplissage = false;
  LabelTotal->setText(Q(TexteMt(CalculerTotal())));
  AfficherDateNaissance();
}

// Lines without a nature are not declared and so are left out: 100 in H, 50 without a nature and
// -20 in C make 80.
Currency TFormAsDas2Saisie::CalculerTotal() const {
  Currency t;
  for (const TLigneSaisieDas2& l : FLignes)
    if (l.Nature != " ") t += l.Mt;
  return t;
}

// Checks the edited line and ends its editing; true means the caller may leave it. Nothing goes to
// the base here. A row that is not the one marked by CelluleModifiee passes at once, so moving
// over old lines raises no message.
bool TFormAsDas2Saisie::PosterLigne(int Ligne) {
  if (Ligne != FLigneModifiee || Ligne < 0 || Ligne >= static_cast<int>(FLignes.size())) return true;
  // The line's checks, then the header's, as at the closing.
  if (!VerifierLigne(Ligne)) return false;
  // A line that passed its checks becomes the one F7 recalls.
  FSauvePourF7 = FLignes[static_cast<size_t>(Ligne)];
  FLigneModifiee = -1;
  // Once posted, the line is no longer being added, so answering No to a removal does not take it
  // away.
  if (Ligne == FLigneInseree) FLigneInseree = -1;
  return true;
}

void TFormAsDas2Saisie::AjouterLigne() {
  // The line being edited is posted first; if it is refused, nothing is added and the message has
  // already been shown.
  if (!PosterLigne(DBGridLignes->currentRow())) return;
  TLigneSaisieDas2 l;
  l.Nature = "H";
  FLignes.push_back(l);
  // The grid is rebuilt after the line is in FLignes, so the new row exists when it is made
  // current.
  RemplirGrille();
  const int r = static_cast<int>(FLignes.size()) - 1;
  DBGridLignes->setCurrentCell(r, ColDate);
  // Must follow setCurrentCell: the change of row it causes resets FLigneInseree to -1.
  FLigneInseree = r;
  BitBtnSupprimer->setEnabled(true);
  DBGridLignes->setFocus();
}

void TFormAsDas2Saisie::SupprimerLigne() {
  const int r = DBGridLignes->currentRow();
  if (r < 0 || r >= static_cast<int>(FLignes.size())) return;
  const TLigneSaisieDas2& l = FLignes[static_cast<size_t>(r)];
  // The button's state is not enough to rely on, as it can be enabled while a linked line is
  // current. This test is what keeps linked lines.
  if (l.LeCode != 0 || l.HleCode != 0) return;
  // Yes removes the line; No gives up a line being added.
  const bool oui = KelMessageDlg::Afficher("Etes-vous sûr de vouloir supprimer ces informations ?", mtConfirmation, mbYesNo) == mrYes;
  // With row 4 being added and current, Yes and No both remove row 4. With no line being added, No
  // gives -1 and nothing is removed.
  const int retiree = oui ? r : FLigneInseree;
  if (retiree >= 0 && retiree < static_cast<int>(FLignes.size())) {
    FLignes.erase(FLignes.begin() + retiree);
    // Both marks are row numbers and would point to a shifted line after the removal. They are
    // cleared before the grid moves, so that no line is posted by mistake.
    FLigneModifiee = -1;
    FLigneInseree = -1;
    RemplirGrille();
    // Stays at the same place, or on the new last line: removing row 4 out of five leaves rows 0
    // to 3 and selects row 3.
    if (!FLignes.empty()) DBGridLignes->setCurrentCell(std::min(retiree, static_cast<int>(FLignes.size()) - 1), ColNat);
  }
  BitBtnSupprimer->setEnabled(!FLignes.empty());
}

// Builds the header afresh from the fields at each call, so checks, saving and the change test see
// what is on screen. A list without a selection gives an empty code, and an unreadable amount
// gives 0.
TEnteteSaisieDas2 TFormAsDas2Saisie::Entete() const {
  TEnteteSaisieDas2 e;
  const auto code = [](QComboBox* C) { return C->currentIndex() < 0 ? std::string() : C->currentData().toString().toStdString(); };
  e.AnNat = code(ComboAvantage);
  e.IndNat = code(ComboIndemnite);
  e.RetNat = code(ComboRetenue);
  e.AnMt = LireMt(EditAvantage->text());
  e.IndMt = LireMt(EditIndemnite->text());
  e.RetMt = LireMt(EditRetenue->text());
  e.TvaMt = LireMt(EditTVA->text());
  return e;
}

bool TFormAsDas2Saisie::ControlerSaisie() { return VerifierLigne(DBGridLignes->currentRow()); }

// Checks one line with the header and brings the user to the fault. A row outside the list is
// passed as null, which leaves the header to be checked. The text returned by ControlerSaisieDas2
// is also what finds the place, so a change in its wording changes where the focus goes.
bool TFormAsDas2Saisie::VerifierLigne(int Ligne) {
  const bool ligne = Ligne >= 0 && Ligne < static_cast<int>(FLignes.size());
  const TLigneSaisieDas2* courante = ligne ? &FLignes[static_cast<size_t>(Ligne)] : nullptr;
  const std::string m = ControlerSaisieDas2(courante, Entete(), DatePerDeb, DatePerFin);
  // An empty text means the checks passed.
  if (m.empty()) return true;
  KelMessageDlg::Afficher(m, mtWarning, mbOKSeul);
  // The column or the field of the check that failed; the line checked stays the current one.
  QLineEdit* champ = m.find("Avantages") != std::string::npos    ? EditAvantage
                     : m.find("Indemnités") != std::string::npos ? EditIndemnite
                     : m.find("Retenue") != std::string::npos    ? EditRetenue
                     : m.find("TVA nette") != std::string::npos  ? EditTVA
                                                                 : nullptr;
  if (ligne) {
    // Without the flag, coming back to the refused row would run the handler for a change of row
    // and check it again. The column follows the text's beginning, "Date" or "Montant", and is the
    // nature otherwise.
    FRemplissage = true;
    DBGridLignes->setCurrentCell(Ligne, champ != nullptr ? std::max(0, DBGridLignes->currentColumn())
                                        : m.find("Date") == 0 ? ColDate : m.find("Montant") == 0 ? ColMt : ColNat);
    FRemplissage = false;
  }
  // Done after the grid's cell is set, so the header field keeps the focus.
  if (champ != nullptr) champ->setFocus();
  return false;
}

// Stores the header and the lines, and returns false after showing a message when a check or the
// write fails; the callers then stop. The current line is checked even if it was not edited, so a
// line just added and left blank does not escape.
bool TFormAsDas2Saisie::Enregistrer() {
  if (!ControlerSaisie()) return false;
  const int r = DBGridLignes->currentRow();
  const TLigneSaisieDas2* courante = r >= 0 && r < static_cast<int>(FLignes.size()) ? &FLignes[static_cast<size_t>(r)] : nullptr;
  const TEnteteSaisieDas2 e = Entete();
  const std::string com = Trim(TierCom);
  const std::string filtre = Format("TIER_CODE = %d AND ", TierCode) +
                             (com.empty() ? std::string("(TIER_COM = \"\" OR TIER_COM IS NULL)") : "TIER_COM = " + Litteral().Texte(com));
  try {
    // The header and the lines in one block: a failure keeps both as they were.
    TBlocEcriture bloc = TBlocEcriture::SurBase(KELBdd::ObtenirBase("DB_D_REVISION"), true, true);
    // The date of birth joins the UPDATE when it can be read; otherwise the piece stays empty and
    // the stored date is left alone.
    std::string naissance;
    TDateTime n = 0;
    if (TryStrToDate(MaskEditDateNaissance->text().toStdString(), n)) naissance = ", DAS2_DATE_NAI = " + Litteral().LaDate(std::trunc(n));
    // An unchanged header leaves its row as stored (empty amounts stay empty).
    if (CleEntete() != FEnteteLu)
      KELBdd::ExecuterSQL("DB_D_REVISION",
                        Format("UPDATE DAS2 SET DAS2_AN_NAT = %s, DAS2_AN_MT = %s, DAS2_IND_NAT = %s, DAS2_IND_MT = %s, DAS2_RET_NAT = %s, "
                               "DAS2_RET_MT = %s, DAS2_TVA_MT = %s%s WHERE ",
                               Litteral().Texte(e.AnNat).c_str(), KELValSQL::Monnaie(e.AnMt).c_str(), Litteral().Texte(e.IndNat).c_str(),
                               KELValSQL::Monnaie(e.IndMt).c_str(), Litteral().Texte(e.RetNat).c_str(), KELValSQL::Monnaie(e.RetMt).c_str(),
                               KELValSQL::Monnaie(e.TvaMt).c_str(), naissance.c_str()) +
                            filtre);
    // The lines are written after the header and inside the same block, which Terminer closes once
    // both have passed.
    EnregistrerSaisieDas2(TierCode, TierCom, FLignes, courante, e, DatePerDeb, DatePerFin);
    bloc.Terminer();
    // Updated after the block has ended, so a failed save still sees the header as changed at the
    // next try.
    FEnteteLu = CleEntete();
  } catch (const EGestion& x) {
    KelMessageDlg::Afficher(x.Message(), mtWarning, mbOKSeul);
    return false;
  } catch (const std::exception& x) {
    KelMessageDlg::Afficher(MessageException(x), mtError, mbOKSeul);
    return false;
  }
  return true;
}

void TFormAsDas2Saisie::Editions() {
  // A print needs the entry stored first, so a refused or failed save cancels it.
  if (!Enregistrer()) return;
  if (!ImprimerRecapDetailDas2(FDas2, FDas2.Beneficiaires(), TierCode, TierCom))
    KelMessageDlg::Afficher("Aucune données à éditer !", mtWarning, mbOKSeul);
}

bool TFormAsDas2Saisie::ExisteLigneDroits() const {
  for (const TLigneSaisieDas2& l : FLignes)
    if (l.Nature == "D" || l.Nature == "I") return true;
  return false;
}

void TFormAsDas2Saisie::AfficherDateNaissance() {
  // The declared year and the first name read by Charger decide together; an organisation's card
  // may have no first name.
  GroupBoxDateNaissance->setVisible(DateNaissanceDas2Visible(FDas2.AnneeDeclaree(), FPrenom));
}

// Sees the keys of the grid, its cell editors and the other controls before they do. Returning
// true stops the key, false leaves it to the control. The order of the tests matters: the
// calculator first, then label typing, then F7, "+" and the grid's own keys.
bool TFormAsDas2Saisie::eventFilter(QObject* Objet, QEvent* Event) {
  if (Event->type() != QEvent::KeyPress) return TFicheBDD::eventFilter(Objet, Event);
  auto* touche = static_cast<QKeyEvent*>(Event);
  if (Objet == EditCalculatrice) {
    if (touche->key() == Qt::Key_Return || touche->key() == Qt::Key_Enter) {
      // Enter computes and the key stops there, so it does not post the line behind the
      // calculator.
      ValiderCalculatrice();
      return true;
    }
    if (touche->key() == Qt::Key_Escape) {
      // Escape is taken here too; left to the form it would close the whole window.
      EditCalculatrice->hide();
      DBGridLignes->setFocus();
      return true;
    }
    // Other keys, "+" among them, belong to the expression being typed.
    return false;
  }
  // A label typed keeps its points (the decimal-point key types a comma in the figures only).
  if (Objet->parent() == DBGridLignes->viewport() && DBGridLignes->currentColumn() == ColLib && touche->key() != Qt::Key_F7) return false;
  // F7 in a cell being typed puts the remembered value in its editor.
  if (touche->key() == Qt::Key_F7 && Objet->parent() == DBGridLignes->viewport()) {
    if (auto* editeur = qobject_cast<QLineEdit*>(Objet)) {
      const int c = DBGridLignes->currentColumn();
      // Replaces the text in the open editor; the line changes when the editor is committed.
      // Without an open editor, RappelerF7 writes the cell directly.
      if (c >= ColDate && c <= ColNat) editeur->setText(TexteRappelF7(c));
      return true;
    }
  }
  // "+" adds a line from any control of the form but the grid's label column.
  if (touche->key() == Qt::Key_Plus) {
    auto* w = qobject_cast<QWidget*>(Objet);
    const bool grille = Objet == DBGridLignes || Objet == DBGridLignes->viewport();
    // A cell editor is known by its parent, the grid's viewport.
    const bool editeur = w != nullptr && w->parentWidget() == DBGridLignes->viewport();
    // The window test keeps out keys coming from another window. In the label column "+" is an
    // ordinary character, whether the cell is open or not.
    if (w != nullptr && w->window() == this && !((grille || editeur) && DBGridLignes->currentColumn() == ColLib)) {
      // A cell being typed is written first (leaving the editor commits it).
      if (editeur) DBGridLignes->setFocus();
      // AjouterLigne posts the current line first, so a wrong line gets its message and no new one
      // appears.
      AjouterLigne();
      return true;
    }
  }
  if (Objet == DBGridLignes) {
    switch (touche->key()) {
      case Qt::Key_Return:
      case Qt::Key_Enter:
        // Enter posts the current line.
        if (QApplication::focusWidget() == DBGridLignes) {
          PosterLigne(DBGridLignes->currentRow());
          return true;
        }
        break;
      case Qt::Key_F7:
        // The key is stopped even when the cell cannot be changed.
        RappelerF7();
        return true;
      case Qt::Key_F12:
        AfficherCalculatrice();
        return true;
      case Qt::Key_Delete:
        // Ctrl+Delete removes nothing here.
        return (touche->modifiers() & Qt::ControlModifier) != 0;
      default:
        break;
    }
  }
  return TFicheBDD::eventFilter(Objet, Event);
}

// Writing the cell's text emits itemChanged, so CelluleModifiee converts the recalled value and
// marks the line exactly as if it had been typed. On a linked line the nature is the one cell that
// accepts it.
void TFormAsDas2Saisie::RappelerF7() {
  const int r = DBGridLignes->currentRow(), c = DBGridLignes->currentColumn();
  QTableWidgetItem* i = DBGridLignes->item(r, c);
  if (i == nullptr || !(i->flags() & Qt::ItemIsEditable)) return;
  i->setText(TexteRappelF7(c));
}

// Gives the remembered line's value in the form the column shows. A date of 0 or a column outside
// 0 to 3 gives an empty text.
QString TFormAsDas2Saisie::TexteRappelF7(int Colonne) const {
  const TLigneSaisieDas2& s = FSauvePourF7;
  const QString textes[] = {s.Date == 0 ? QString() : Q(DateToStr(s.Date)), Q(s.Lib), Q(TexteMt(s.Mt)), Q(s.Nature)};
  return Colonne >= 0 && Colonne < 4 ? textes[Colonne] : QString();
}

void TFormAsDas2Saisie::AfficherCalculatrice() {
  const int r = DBGridLignes->currentRow();
  QTableWidgetItem* i = DBGridLignes->item(r, ColMt);
  // Opens on the amount of a manual line; elsewhere F12 has no effect, since a linked line's
  // amount cannot be typed.
  if (DBGridLignes->currentColumn() != ColMt || i == nullptr || !(i->flags() & Qt::ItemIsEditable)) return;
  // The cell's rectangle is in viewport coordinates, and the editor is a child of the viewport, so
  // it covers the cell exactly.
  EditCalculatrice->setGeometry(DBGridLignes->visualItemRect(i));
  EditCalculatrice->clear();
  EditCalculatrice->show();
  EditCalculatrice->setFocus();
}

// Evaluates the expression and puts the rounded result in the amount cell. If the evaluation
// fails, the method returns before hiding the editor, so the expression can be corrected.
void TFormAsDas2Saisie::ValiderCalculatrice() {
  const std::string expression = Trim(EditCalculatrice->text().toStdString());
  double valeur = 0;
  try {
    TEvaluateur evaluateur;
    // The evaluator reads the decimal comma.
    evaluateur.SetFormule(expression.empty() ? std::string("0") : expression);
    valeur = evaluateur.Calculer();
  } catch (const std::exception& e) {
    KelMessageDlg::Afficher(MessageException(e), mtWarning, mbOKSeul);
    return;
  }
  EditCalculatrice->hide();
  // The amount is rounded before it is written as text, and the change of the cell updates the
  // line and the total.
  if (QTableWidgetItem* i = DBGridLignes->item(DBGridLignes->currentRow(), ColMt)) i->setText(Q(TexteMt(KELFormater::ArrondiMonnetaire(valeur))));
  DBGridLignes->setFocus();
}

void TFormAsDas2Saisie::resizeEvent(QResizeEvent* Event) {
  TFicheBDD::resizeEvent(Event);
  AjusterLargeurColonnes();
}

// The label column takes the grid's width less the other visible columns and 96 pixels, at least 40.
void TFormAsDas2Saisie::AjusterLargeurColonnes() {
  int autres = 0;
  for (int c = 0; c < DBGridLignes->columnCount(); ++c)
    if (c != ColLib && !DBGridLignes->isColumnHidden(c)) autres += DBGridLignes->columnWidth(c);
  // With the three other columns at 100 each, a grid 900 wide leaves 900 - 300 - 96 = 504; a grid
  // 420 wide would leave 24, raised to 40.
  DBGridLignes->setColumnWidth(ColLib, std::max(40, DBGridLignes->width() - autres - 96));
}

// Takes the keys that no control has used. "+" has the same meaning as in eventFilter, the label
// column excepted.
void TFormAsDas2Saisie::keyPressEvent(QKeyEvent* Event) {
  if (Event->key() == Qt::Key_Plus && DBGridLignes->currentColumn() != ColLib) {
    AjouterLigne();
    return;
  }
  if (Event->key() == Qt::Key_Escape) {
    // Escape goes through done like the button, so it saves the entry as well and can be refused
    // by the checks.
    done(mrCancel);
    return;
  }
  TFicheBDD::keyPressEvent(Event);
}

// The closing saves first, then applies the date of birth rule, and reaches the base class if both
// agree. A plain return keeps the window open with the entry in place, whatever the result asked
// for.
void TFormAsDas2Saisie::done(int Resultat) {
  if (!Enregistrer()) return;
  // isVisible() is also false when the window itself is hidden, so the rule is asked again as a
  // second way in.
  if (GroupBoxDateNaissance->isVisible() || DateNaissanceDas2Visible(FDas2.AnneeDeclaree(), FPrenom)) {
    const QString t = MaskEditDateNaissance->text();
    TDateTime d = 0;
    // A date that cannot be read counts as empty for the rule.
    const bool vide = !TryStrToDate(t.toStdString(), d);
    const TDateNaissanceDas2 r = ControlerDateNaissanceDas2(FPays, ExisteLigneDroits(), Entete().TvaMt, vide);
    if (r == dnRequise) {
      // The date is required: the window stays open on the field. The lines and the header have
      // been stored by then.
      KelMessageDlg::Afficher(MessageDateNaissanceDas2(r), mtWarning, mbOKSeul);
      MaskEditDateNaissance->setFocus();
      return;
    }
    if (r == dnReinitialisee) {
      KelMessageDlg::Afficher(MessageDateNaissanceDas2(r), mtWarning, mbOKSeul);
      const std::string com = Trim(TierCom);
      // The rule resets the date: 0 is stored, which Charger shows as an empty field. The row is
      // found with the same two-part key as in Charger, and the closing goes on afterwards.
      KELBdd::ExecuterSQL("DB_D_REVISION", "UPDATE DAS2 SET DAS2_DATE_NAI = " + Litteral().LaDate(0.0) + Format(" WHERE TIER_CODE = %d AND ", TierCode) +
                                               (com.empty() ? std::string("(TIER_COM = \"\" OR TIER_COM IS NULL)") : "TIER_COM = " + Litteral().Texte(com)));
      MaskEditDateNaissance->clear();
    }
  }
  TFicheBDD::done(Resultat);
}

}  // namespace kel
