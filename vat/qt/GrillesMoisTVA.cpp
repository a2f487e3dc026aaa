// The grids of a return's month rows (see GrillesMoisTVA.h).
#include "vat/qt/GrillesMoisTVA.h"

#include <QApplication>
#include <QChildEvent>
#include <QLineEdit>

#include <cmath>
#include <memory>

#include "data/KELBdd.h"
#include "data/U_KELQuery.h"
#include "foundation/Conversions.h"
#include "foundation/FormatSettings.h"
#include "foundation/KelMessageDlg.h"
#include "ui/qt/ChoixDansLignes.h"
#include "vat/qt/OutilsTVAQt.h"
#include "vat/common/LignesCerfaTVA.h"

namespace kel::tvaqt {

// Gives the month-row grids their shared behaviour: editing rights and menu, adding and deleting
// rows, code choice lists, and the keyboard. The window passes its grid, its table and its rights
// at each call. Two event filters, owned by the grid, handle typing: one moves the cursor on
// Enter, the other hands each printable character to a function that accepts, replaces or refuses
// it for the current cell. F4, '+' and Ctrl+Delete go through ToucheGrilleMoisTVA, which returns
// true when it has consumed the key.
void DisposerGrilleMoisTVA(TDBGrid& Grille, QMenu& Menu, bool Edition, QObject* Contexte) {
  Grille.SetOptions(Edition ? (dgTitles | dgIndicator | dgEditing) : (dgTitles | dgIndicator));
  Grille.setContextMenuPolicy(Edition ? Qt::CustomContextMenu : Qt::NoContextMenu);
  // This runs at each showing of the window, so the earlier connection goes first; otherwise the
  // menu would pop up once per connection.
  QObject::disconnect(&Grille, &QWidget::customContextMenuRequested, Contexte, nullptr);
  if (Edition)
    QObject::connect(&Grille, &QWidget::customContextMenuRequested, Contexte,
                     [&Grille, &Menu](const QPoint& Point) { Menu.popup(Grille.viewport()->mapToGlobal(Point)); });
}

void AjouterLigneMoisTVA(TDBGrid& Grille, TMemTable& Table, bool Edition) {
  if (!Edition) return;
  Executer([&] {
    // A pending row is posted before the new one is added; if Post throws, Append is not reached.
    if (Table.State() == dsEdit || Table.State() == dsInsert) Table.Post();
    Table.Append();
    Grille.setCurrentIndex(Grille.model()->index(Grille.model()->rowCount() - 1, 0));
  });
}

void SupprimerLigneMoisTVA(TMemTable& Table, bool Edition) {
  if (!Edition || Table.IsEmpty()) return;
  Executer([&] {
    // A row still being inserted has not been posted, so it is dropped without a question.
    if (Table.State() == dsInsert) {
      Table.Cancel();
      return;
    }
    if (KelMessageDlg::Afficher("Etes-vous sûr ?", mtConfirmation, mbYesNo) == mrYes) Table.Delete();
  });
}

// Only the display shows the label: an editor gets the stored code, and a code without a label
// shows as it is. Text typed into the Majuscules fields is trimmed and upper-cased: " a1 " is
// stored as "A1".
void DesignationMoisTVA(TField& Designation, const std::vector<TField*>& Majuscules) {
  Designation.OnGetText = [](TField& F, std::string& Texte, bool Affichage) {
    Texte = F.AsString();
    if (!Affichage || Texte.empty()) return;
    const std::string libelle = LibelleLigneCerfa(1, Texte);
    if (!libelle.empty()) Texte = libelle;
  };
  for (TField* f : Majuscules)
    f->OnSetText = [](TField& F, const std::string& Texte) { F.SetAsString(UpperCase(Trim(Texte))); };
}

// A row already under edit is left as it is; an empty table gets a new row, since there is none to
// edit.
void EditerLigneMoisTVA(TMemTable& Table) {
  if (Table.State() == dsEdit || Table.State() == dsInsert) return;
  if (Table.IsEmpty()) Table.Append();
  else Table.Edit();
}

std::vector<std::pair<std::string, std::string>> DesignationsCollecteesTVA() {
  std::vector<std::string> lignes;
  ChargerLignesCerfa(1, lignes);
  std::vector<std::pair<std::string, std::string>> liste;
  // The code is what precedes the first " - ": "X1 - Abc - Def" gives "X1", with the whole line as
  // label. Without a separator find returns npos and the code is the whole line.
  for (const std::string& l : lignes) liste.emplace_back(Trim(l.substr(0, l.find(" - "))), l);
  return liste;
}

bool ChoisirCodeMoisTVA(const std::vector<std::pair<std::string, std::string>>& Liste, std::string& Code) {
  TMemTable table;
  table.FieldDefs().Add("CODE", ftString, 16);
  table.FieldDefs().Add("LIBELLE", ftString, 255);
  table.Open();
  for (const auto& [code, libelle] : Liste) {
    table.Append();
    table.FieldByName("CODE").SetAsString(code);
    table.FieldByName("LIBELLE").SetAsString(libelle);
    table.Post();
  }
  table.First();
  if (!ChoisirDansLignes(table, "Sélection", "Code", "CODE", "", [](TChoixEnreg& c) { c.TriColonne = false; },
                         {{"LIBELLE", "Libellé"}}))
    return false;
  Code = table.FieldByName("CODE").AsString();
  return true;
}

bool ChoisirVersionCodeTVA(std::string& Code, TDateTime& DateValidite) {
  std::unique_ptr<TKELQuery> q = KELBdd::CreerRequete(
      "DB_D_COMPTA", "SELECT TVA_CODE, TVA_LIB, TVA_TAUX, TVA_DATE_VALIDITE FROM TVA ORDER BY TVA_CODE, TVA_DATE_VALIDITE");
  q->FieldByName("TVA_DATE_VALIDITE").SetVisible(false);
  // On the query itself: the versions of a code stay apart.
  if (!ChoisirDansLignes(
          *q, "Sélection", "Code TVA", "TVA_CODE", "",
          [](TChoixEnreg& c) {
            c.Majuscule = ecUpperCase;
            c.TriColonne = false;
          },
          {{"TVA_LIB", "Libellé"}, {"TVA_TAUX", "Taux"}}))
    return false;
  Code = q->FieldByName("TVA_CODE").AsString();
  const TField& date = q->FieldByName("TVA_DATE_VALIDITE");
  // A null date gives 0; otherwise the time is dropped, 45000.75 becoming 45000.
  DateValidite = date.IsNull() ? 0 : std::floor(date.AsDateTime());
  return true;
}

bool ToucheGrilleMoisTVA(TDBGrid& Grille, QKeyEvent& Touche, const std::function<void(int Colonne)>& Choisir,
                         const std::function<void()>& Fermer, const std::function<void()>& Supprimer) {
  if (Touche.key() == Qt::Key_F4) {
    // -1 stands for no current cell, so Choisir must accept it.
    Choisir(Grille.currentIndex().isValid() ? Grille.currentIndex().column() : -1);
    return true;
  }
  // Tested on the text, so the main keyboard and the numeric pad both work.
  if (Touche.text() == "+") {
    Fermer();
    return true;
  }
  if (Touche.key() == Qt::Key_Delete && (Touche.modifiers() & Qt::ControlModifier)) {
    Supprimer();
    return true;
  }
  return false;
}

namespace {

// Moves right, then to the start of the next row: with 4 columns and 3 rows, (0,3) goes to (1,0)
// and (2,3) stays.
void ColonneSuivante(TDBGrid& Grille) {
  const QModelIndex i = Grille.currentIndex();
  if (!i.isValid()) return;
  QAbstractItemModel& m = *Grille.model();
  if (i.column() + 1 < m.columnCount()) Grille.setCurrentIndex(m.index(i.row(), i.column() + 1));
  else if (i.row() + 1 < m.rowCount()) Grille.setCurrentIndex(m.index(i.row() + 1, 0));
}

// Enter on the grid itself, or come up from a cell's editor.
class TEntreeGrille : public QObject {
public:
  explicit TEntreeGrille(TDBGrid& Grille) : QObject(&Grille), FGrille(Grille) {}
  bool eventFilter(QObject* Objet, QEvent* Event) override {
    if (Objet != &FGrille || Event->type() != QEvent::KeyPress) return false;
    const int touche = static_cast<QKeyEvent*>(Event)->key();
    if (touche != Qt::Key_Return && touche != Qt::Key_Enter) return false;
    // From an editor the key is already the delegate's (it closes the editor, then the move follows); it goes no
    // further, to no default button.
    bool edition = false;
    // Only a visible line edit counts as an open editor, so one merely hidden does not stop the
    // move.
    for (const QLineEdit* e : FGrille.viewport()->findChildren<QLineEdit*>(Qt::FindDirectChildrenOnly))
      edition = edition || e->isVisible();
    if (!edition) ColonneSuivante(FGrille);
    return true;
  }

private:
  TDBGrid& FGrille;
};

}  // namespace

namespace {

// On the grid and, as they are made, on its cells' editors (children of its viewport).
class TFiltreCaracteres : public QObject {
public:
  TFiltreCaracteres(TDBGrid& Grille, TCaractereColonneTVA Filtre)
      : QObject(&Grille), FGrille(Grille), FCellules(Grille.viewport()), FFiltre(std::move(Filtre)) {}
  bool eventFilter(QObject* Objet, QEvent* Event) override {
    if (Event->type() == QEvent::ChildAdded && Objet == FCellules) {
      if (auto* editeur = qobject_cast<QWidget*>(static_cast<QChildEvent*>(Event)->child())) editeur->installEventFilter(this);
      return false;
    }
    // FRenvoi lets the character sent again below pass without being filtered a second time.
    if (Event->type() != QEvent::KeyPress || FRenvoi || Objet == FCellules) return false;
    auto* touche = static_cast<QKeyEvent*>(Event);
    // Enter, the arrows and Ctrl shortcuts are not plain printable characters and pass unfiltered.
    if (touche->text().size() != 1 || !touche->text()[0].isPrint() ||
        (touche->modifiers() & (Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier)))
      return false;
    const QModelIndex courant = FGrille.currentIndex();
    if (!courant.isValid()) return false;
    const QChar tape = touche->text()[0];
    // A typed '.' is offered as the decimal separator: when that is ',', FFiltre receives ','.
    const QChar c = FFiltre(courant.row(), courant.column(), tape == '.' ? QChar(FormatSettings().DecimalSeparator) : tape);
    if (c.isNull()) return true;
    if (c == tape) return false;
    // The character the column takes instead, through the same way as the one typed.
    QKeyEvent autre(QEvent::KeyPress, c == ',' ? Qt::Key_Comma : c == '.' ? Qt::Key_Period : touche->key(),
                    touche->modifiers(), QString(c));
    FRenvoi = true;
    // sendEvent returns once the event is handled, so the flag covers exactly this delivery and
    // autre can live on the stack.
    QApplication::sendEvent(Objet, &autre);
    FRenvoi = false;
    return true;
  }

private:
  TDBGrid& FGrille;
  // Compared only: the viewport may be going with the grid when its last events come.
  const QObject* FCellules;
  TCaractereColonneTVA FFiltre;
  bool FRenvoi = false;
};

}  // namespace

// The grid receives the keys typed before an editor opens; the viewport is watched only for the
// editors created in it.
void FiltrerCaracteresMoisTVA(TDBGrid& Grille, TCaractereColonneTVA Filtre) {
  auto* filtre = new TFiltreCaracteres(Grille, std::move(Filtre));
  Grille.installEventFilter(filtre);
  Grille.viewport()->installEventFilter(filtre);
}

// Lets through digits, '-', a lower-case 'q' and the decimal separator; anything else becomes a
// null character, which makes TFiltreCaracteres swallow the key.
QChar CaractereMontantTVA(QChar Caractere) {
  const bool permis = Caractere.isDigit() || Caractere == '-' || Caractere == 'q' ||
                      Caractere == QChar(FormatSettings().DecimalSeparator);
  return permis ? Caractere : QChar();
}

QChar CaractereMajusculeTVA(QChar Caractere) { return Caractere.toUpper(); }

void EntreeColonneSuivanteTVA(TDBGrid& Grille, QObject* Contexte) {
  Grille.installEventFilter(new TEntreeGrille(Grille));
  // An editor closed by Enter; queued so that the row's posting on the amount cells runs first.
  QObject::connect(Grille.itemDelegate(), &QAbstractItemDelegate::closeEditor, Contexte,
                   [&Grille, Contexte](QWidget*, QAbstractItemDelegate::EndEditHint Fin) {
                     // Qt's delegate closes with SubmitModelCache on Enter; Tab, Escape and loss
                     // of focus give other hints and move nothing here.
                     if (Fin != QAbstractItemDelegate::SubmitModelCache) return;
                     QMetaObject::invokeMethod(Contexte, [&Grille] { ColonneSuivante(Grille); }, Qt::QueuedConnection);
                   });
}

}  // namespace kel::tvaqt
