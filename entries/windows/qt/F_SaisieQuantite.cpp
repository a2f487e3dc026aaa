// The quantity window (see F_SaisieQuantite.h).
#include "entries/windows/qt/F_SaisieQuantite.h"

#include <QFocusEvent>
#include <QGridLayout>
#include <QKeyEvent>
#include <QVBoxLayout>

#include "entries/engine/IGenererEcriture.h"
#include "foundation/Format.h"
#include "foundation/FormatSettings.h"
#include "foundation/KELChaine.h"
#include "foundation/KelMessageDlg.h"
#include "foundation/log/EGestion.h"
#include "foundation/log/U_KELException.h"
#include "accounting/qt/F_Unite.h"

namespace kel {

namespace {

// The labels start with four decimals, the precision at which the calculator rounds quantities.
TLabelMonnaie* Montant(QWidget* Parent, const char* Nom) {
  auto* l = new TLabelMonnaie(Parent);
  l->setObjectName(Nom);
  l->QuatreDecimales = true;
  return l;
}

// The field starts with four decimals; SortirUnite later narrows the display to the decimals of
// the unit chosen beside it.
TEditMonnaie* Quantite(QWidget* Parent, const char* Nom) {
  auto* e = new TEditMonnaie(Parent);
  e->setObjectName(Nom);
  e->QuatreDecimales = true;
  e->setMaxLength(12);
  e->setToolTip("Appuyez sur F12 pour activer le mode calculatrice");
  return e;
}

TEditListe* Unite(QWidget* Parent, const char* Nom) {
  auto* e = new TEditListe(Parent);
  e->setObjectName(Nom);
  e->SetMaxCarCode(5);
  e->setToolTip("F4 pour ouvrir ou fermer la liste");
  return e;
}

// Both colours are set explicitly, so a label that went red returns to blue as soon as the price
// is back within its bounds.
void Colorer(TLabelMonnaie* L, bool Rouge) {
  QPalette p = L->palette();
  p.setColor(QPalette::WindowText, Rouge ? QColor(Qt::red) : QColor(Qt::blue));
  L->setPalette(p);
}

}  // namespace

TFormSaisieQuantite::TFormSaisieQuantite(QWidget* Parent) : TFicheMacro(Parent) {
  setObjectName("FormSaisieQuantite");
  setWindowTitle(QString::fromUtf8("Saisie des quantités"));
  EditMonnaieQte = Quantite(this, "EditMonnaieQte");
  EditMonnaieQte2 = Quantite(this, "EditMonnaieQte2");
  EditListeUn = Unite(this, "EditListeUn");
  EditListeUn2 = Unite(this, "EditListeUn2");
  LabelMonnaieMin = Montant(this, "LabelMonnaieMin");
  LabelMonnaieMax = Montant(this, "LabelMonnaieMax");
  LabelMonnaieMtUnitaire = Montant(this, "LabelMonnaieMtUnitaire");
  LabelMonnaieMin2 = Montant(this, "LabelMonnaieMin2");
  LabelMonnaieMax2 = Montant(this, "LabelMonnaieMax2");
  LabelMonnaieMtUnitaire2 = Montant(this, "LabelMonnaieMtUnitaire2");
  EditCalculatrice = new QLineEdit(this);
  EditCalculatrice->setObjectName("EditCalculatrice");
  EditCalculatriceQte2 = new QLineEdit(this);
  EditCalculatriceQte2->setObjectName("EditCalculatriceQte2");
  for (QLineEdit* c : {EditCalculatrice, EditCalculatriceQte2}) {
    c->setToolTip("Tapez une expression complexe");
    c->hide();
  }
  BitBtnValider = new QPushButton("&Valider (+)", this);
  BitBtnValider->setObjectName("BitBtnValider");
  // In a dialog, an auto-default button is pressed by Enter from another field; turning this off
  // keeps Enter for the field handling in eventFilter.
  BitBtnValider->setAutoDefault(false);
  connect(BitBtnValider, &QPushButton::clicked, this, [this] { Valider(); });
  auto* g = new QGridLayout;
  int l = 0;
  // Lays two label and widget pairs on row l; only the last addWidget advances l, so all four
  // cells share the row.
  const auto ligne = [&](const char* Libelle1, QWidget* W1, const char* Libelle2, QWidget* W2) {
    g->addWidget(new QLabel(QString::fromUtf8(Libelle1), this), l, 0);
    g->addWidget(W1, l, 1);
    g->addWidget(new QLabel(QString::fromUtf8(Libelle2), this), l, 2);
    g->addWidget(W2, l++, 3);
  };
  ligne("Quantité", EditMonnaieQte, "Unité", EditListeUn);
  // The calculator has a row of its own under its quantity, across columns 1 to 3, and stays
  // hidden until F12.
  g->addWidget(EditCalculatrice, l++, 1, 1, 3);
  ligne("Prix unitaire Min ", LabelMonnaieMin, "Prix unitaire Max ", LabelMonnaieMax);
  g->addWidget(new QLabel("Montant unitaire ", this), l, 0);
  g->addWidget(LabelMonnaieMtUnitaire, l++, 1);
  ligne("Quantité 2", EditMonnaieQte2, "Unité", EditListeUn2);
  g->addWidget(EditCalculatriceQte2, l++, 1, 1, 3);
  ligne("Prix unitaire Min ", LabelMonnaieMin2, "Prix unitaire Max ", LabelMonnaieMax2);
  g->addWidget(new QLabel("Montant unitaire ", this), l, 0);
  g->addWidget(LabelMonnaieMtUnitaire2, l++, 1);
  auto* principal = new QVBoxLayout(this);
  principal->addLayout(g);
  principal->addWidget(BitBtnValider, 0, Qt::AlignRight);
  // Each quantity leads to its own unit.
  setTabOrder(EditMonnaieQte, EditListeUn);
  setTabOrder(EditListeUn, EditMonnaieQte2);
  setTabOrder(EditMonnaieQte2, EditListeUn2);
  setTabOrder(EditListeUn2, BitBtnValider);
  // Focus changes and keys of these widgets all go through eventFilter; a widget left out of this
  // list would lose F12, "+" and its Enter handling.
  for (QWidget* w : std::initializer_list<QWidget*>{EditMonnaieQte, EditMonnaieQte2, EditListeUn, EditListeUn2, EditCalculatrice,
                                                   EditCalculatriceQte2, BitBtnValider})
    w->installEventFilter(this);
  // Prices follow each change of text, including changes made by code such as SetMontant or
  // setText when they alter the text.
  for (TEditMonnaie* q : {EditMonnaieQte, EditMonnaieQte2})
    connect(q, &QLineEdit::textChanged, this, [this] { AfficherPrixUnitaires(); });
  for (TEditListe* u : {EditListeUn, EditListeUn2})
    connect(u, &QLineEdit::textChanged, this, [this] { AfficherPrixUnitaires(); });
  FEvaluateur.SetFormule("0");
  ApresCreation();
}

int TFormSaisieQuantite::ShowModal() { return ExecuterModal(*this); }

// Amount the unit prices are worked out from: the debit if it is not zero, otherwise the credit. A
// line with debit 0 and credit 150 gives 150. With no entry attached the result is zero, which
// lets the text signals run before the caller has set GenererEcriture.
Currency TFormSaisieQuantite::MontantLigne() const {
  if (GenererEcriture == nullptr) return Currency();
  const TLigneEcriture l = GenererEcriture->LLignes(NumLgn);
  return l.LE_DEB_ORG != Currency() ? l.LE_DEB_ORG : l.LE_CRE_ORG;
}

// Fills the window from the line, so GenererEcriture, NumLgn and CompteEnCours must be set before
// ShowModal. The units are written before ChargerListes, which keeps the text it finds, and the
// prices come last because they read FListes.
void TFormSaisieQuantite::showEvent(QShowEvent* Event) {
  TFicheMacro::showEvent(Event);
  setWindowTitle(QString::fromStdString(Format("Saisie des quantités (compte n°%s)", CompteEnCours)));
  if (GenererEcriture == nullptr) return;
  const TLigneEcriture l = GenererEcriture->LLignes(NumLgn);
  EditMonnaieQte->SetMontant(l.LE_QTE);
  EditListeUn->setText(QString::fromStdString(l.UN_CODE));
  EditMonnaieQte2->SetMontant(l.LE_QTE2);
  EditListeUn2->setText(l.LE_QTE2 != Currency() ? QString::fromStdString(l.UN_CODE2) : QString());
  ChargerListes();
  // Passing false keeps the opening of this window from starting the creation of a unit.
  SortirUnite(1, false);
  if (!EditListeUn->text().isEmpty()) {
    EditListeUn->setFocus();
  } else {
    EditMonnaieQte->setFocus();
    EditMonnaieQte->selectAll();
  }
  // Called directly because the fields may have received the text they already held, in which case
  // no textChanged is emitted, while FListes has just been reloaded.
  AfficherPrixUnitaires();
}

// Reloads both unit lists for the account. Codes and labels go to the edit as two parallel
// vectors, so they must stay in the same order and of the same length.
void TFormSaisieQuantite::ChargerListes() {
  FListes = ChargerUnitesCompte(CompteEnCours);
  for (const auto& [edit, liste] : {std::pair{EditListeUn, &FListes.Premiere}, std::pair{EditListeUn2, &FListes.Seconde}}) {
    std::vector<std::string> codes, libelles;
    for (const TUniteCompte& u : *liste) {
      codes.push_back(u.Code);
      libelles.push_back(u.Libelle);
    }
    // The text is saved and put back around the list change, so what the user typed survives the
    // reload.
    const QString texte = edit->text();
    edit->SetListeCode(codes);
    edit->SetListeLibelle(libelles);
    edit->setText(texte);
  }
}

// Fits the quantity's display to its unit. An empty unit gives four decimals, a known one its own
// count, and an unknown one is created first if ProposerCreation allows it.
void TFormSaisieQuantite::SortirUnite(int Numero, bool ProposerCreation) {
  TEditListe* unite = Numero == 1 ? EditListeUn : EditListeUn2;
  TEditMonnaie* quantite = Numero == 1 ? EditMonnaieQte : EditMonnaieQte2;
  const std::string code = Trim(unite->text().toStdString());
  if (code.empty()) {
    quantite->SetAffCentimes(true);
    quantite->QuatreDecimales = true;
    // Setting the amount to itself rewrites the text in the new format.
    quantite->SetMontant(quantite->Montant());
    return;
  }
  // A negative count stands for a unit code that is not known.
  const int32_t decimales = DecimalesUnite(code);
  if (decimales < 0) {
    if (!ProposerCreation) return;
    // The unit window stays open over this one for the new unit's label and bounds.
    auto* unites = new TFormUnite(this);
    // The window deletes itself once closed, so unites must not be used after ExecuterModal; the
    // code needed afterwards is held in cree.
    unites->setAttribute(Qt::WA_DeleteOnClose);
    const std::string cree = unites->AjouterUnite(code);
    if (cree.empty()) return;
    ExecuterModal(*unites);
    // The unit is attached before the lists are reloaded, so that the reload can pick it up.
    AttacherUniteCompte(CompteEnCours, cree, Numero);
    ChargerListes();
    unite->setText(QString::fromStdString(cree));
    // The second pass applies the new unit's decimals; with false it cannot offer creation again,
    // so the recursion stops there.
    return SortirUnite(Numero, false);
  }
  if (decimales != 0 && decimales != 2 && decimales != 4) return;
  // The typed text is taken in before the format changes. Then 0 decimals turns both flags off, 2
  // turns on SetAffCentimes alone, and 4 turns on both.
  quantite->Valider();
  quantite->SetAffCentimes(decimales != 0);
  quantite->QuatreDecimales = decimales == 4;
  quantite->SetMontant(quantite->Montant());
}

void TFormSaisieQuantite::AfficherPrixUnitaires() {
  const Currency montant = MontantLigne();
  const auto afficher = [&](TEditMonnaie* Q, TEditListe* U, const std::vector<TUniteCompte>& Liste, TLabelMonnaie* Min,
                            TLabelMonnaie* Max, TLabelMonnaie* Unitaire) {
    // Reads the amount still being typed, without calling Valider on the field, since this runs at
    // every keystroke.
    const TPrixUnitaire p = PrixUnitaire(montant, Q->MontantEnCoursSaisie(), Liste, Trim(U->text().toStdString()));
    Min->SetMontant(p.Min);
    Max->SetMontant(p.Max);
    Unitaire->SetMontant(p.Unitaire);
    Colorer(Unitaire, p.HorsBornes);
  };
  afficher(EditMonnaieQte, EditListeUn, FListes.Premiere, LabelMonnaieMin, LabelMonnaieMax, LabelMonnaieMtUnitaire);
  afficher(EditMonnaieQte2, EditListeUn2, FListes.Seconde, LabelMonnaieMin2, LabelMonnaieMax2, LabelMonnaieMtUnitaire2);
}

void TFormSaisieQuantite::AfficherCalculatrice() {
  for (QLineEdit* c : {EditCalculatrice, EditCalculatriceQte2}) {
    c->clear();
    c->show();
  }
  // Focus goes to the first calculator whichever field F12 was pressed in.
  EditCalculatrice->setFocus();
}

// Puts the result of the expression into the quantity: "10/4" gives 2.5, and an empty expression
// gives 0. If the evaluator throws, the quantity is left as it was and eventFilter shows the
// message.
void TFormSaisieQuantite::Calculer(QLineEdit* Calculatrice, TEditMonnaie* Quantite) {
  const std::string expression = Trim(Calculatrice->text().toStdString());
  double valeur = 0;
  if (!expression.empty()) {
    // The evaluator reads numbers in the program's format, as the expression was typed (its "." became the
    // separator).
    FEvaluateur.SetFormule(expression);
    valeur = FEvaluateur.Calculer();
  }
  // Rounded to four decimals, the most a quantity field displays: 1/3 becomes 0.3333.
  Quantite->SetMontant(Currency::DepuisDouble(valeur).Arrondir(4));
  // Moving the focus away from the calculator is also what makes eventFilter hide both
  // calculators.
  Quantite->setFocus();
}

// Reads both quantities, checks them against the lists and writes them only if nothing is refused.
// GenererEcriture must be set by then, as the write dereferences it.
void TFormSaisieQuantite::Valider() {
  EditMonnaieQte->Valider();
  EditMonnaieQte2->Valider();
  TSaisieQuantites s{EditMonnaieQte->Montant(), EditMonnaieQte2->Montant(), Trim(EditListeUn->text().toStdString()),
                     Trim(EditListeUn2->text().toStdString()), MontantLigne()};
  const TRefusQuantites refus = ControlerQuantites(s, FListes);
  if (!refus.Message.empty()) {
    KelMessageDlg::Afficher(refus.Message, mtWarning, mbOKSeul);
    // A refusal tied to neither quantity leaves the focus where it was.
    if (refus.Champ == TChampQuantite::Quantite1) EditMonnaieQte->setFocus();
    if (refus.Champ == TChampQuantite::Quantite2) EditMonnaieQte2->setFocus();
    return;
  }
  StockerQuantites(*GenererEcriture, NumLgn, s);
  done(mrOk);
}

// Returning true consumes the event; returning false lets the widget handle it as usual.
// Exceptions from the calls made here are caught inside, because they must not travel through Qt's
// event loop.
bool TFormSaisieQuantite::eventFilter(QObject* Objet, QEvent* Event) {
  try {
    if (Event->type() == QEvent::FocusOut) {
      if (Objet == EditListeUn) SortirUnite(1);
      if (Objet == EditListeUn2) SortirUnite(2);
      // The check is queued to run once the focus change is complete, so moving from one
      // calculator to the other keeps both open.
      if (Objet == EditCalculatrice || Objet == EditCalculatriceQte2)
        QMetaObject::invokeMethod(this, [this] {
          if (!EditCalculatrice->hasFocus() && !EditCalculatriceQte2->hasFocus()) {
            EditCalculatrice->hide();
            EditCalculatriceQte2->hide();
          }
        }, Qt::QueuedConnection);
      return false;
    }
    if (Event->type() == QEvent::FocusIn && (Objet == EditListeUn || Objet == EditListeUn2)) {
      auto* u = static_cast<TEditListe*>(Objet);
      // An empty unit field opens its list by itself, queued so that the field finishes taking the
      // focus first.
      if (u->text().isEmpty()) QMetaObject::invokeMethod(u, [u] { u->AfficherListe(); }, Qt::QueuedConnection);
      return false;
    }
    if (Event->type() != QEvent::KeyPress) return false;
    auto* k = static_cast<QKeyEvent*>(Event);
    const int key = k->key();
    const bool entree = key == Qt::Key_Return || key == Qt::Key_Enter;
    // While a calculator is visible, "+" does not validate the window, since it may be part of an
    // expression.
    const bool calculatrice = EditCalculatrice->isVisible() || EditCalculatriceQte2->isVisible();
    if (key == Qt::Key_F12 && Objet != EditCalculatrice && Objet != EditCalculatriceQte2) {
      AfficherCalculatrice();
      return true;
    }
    if (Objet == EditCalculatrice || Objet == EditCalculatriceQte2) {
      auto* c = static_cast<QLineEdit*>(Objet);
      // Consumed here so that Escape does not reach the dialog and close it.
      if (key == Qt::Key_Escape) return true;
      // The numeric keypad's dot becomes the program's decimal separator: with a comma as
      // separator, typing "1.5" enters "1,5".
      if (k->text() == ".") {
        c->insert(QString(QChar(FormatSettings().DecimalSeparator)));
        return true;
      }
      if (entree) {
        Calculer(c, c == EditCalculatrice ? EditMonnaieQte : EditMonnaieQte2);
        return true;
      }
      return false;
    }
    if (key == Qt::Key_Plus && !calculatrice) {
      Valider();
      return true;
    }
    // Enter takes in the typed quantity and leaves the focus in the field.
    if (entree && (Objet == EditMonnaieQte || Objet == EditMonnaieQte2)) {
      static_cast<TEditMonnaie*>(Objet)->Valider();
      return true;
    }
    // With the list open, Enter is left to the unit field; with it closed, the focus goes to the
    // button, and leaving the field runs SortirUnite.
    if (entree && (Objet == EditListeUn || Objet == EditListeUn2) && !static_cast<TEditListe*>(Objet)->ListBox()->isVisible()) {
      BitBtnValider->setFocus();
      return true;
    }
  } catch (const EGestion& e) {
    KelMessageDlg::Afficher(e.Message(), mtWarning, mbOKSeul);
    return true;
  } catch (const EAbort&) {
    // An abort ends the action without any message.
    return true;
  } catch (const std::exception& e) {
    // An expression that cannot be computed, or any other failure: said, the window stays with what was typed.
    KelMessageDlg::Afficher(MessageException(e), mtWarning, mbOKSeul);
    return true;
  }
  return false;
}

}  // namespace kel
