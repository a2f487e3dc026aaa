/*
 * Gives a database form its life cycle over the tables, queries and sources registered with it.
 * Showing places the window, then opens the tables or refreshes those already open; hiding posts
 * the pending rows, closes queries and memory tables and saves the placement, but leaves the
 * tables open. CollecterControles must run once the controls exist, because it hooks their events
 * and finds the panels whose size is kept. Integer tags on components and controls exempt them
 * from a step or select them for one.
 */
#include "ui/qt/TFicheBDD.h"

#include <QAbstractButton>
#include <QApplication>
#include <QComboBox>
#include <QGroupBox>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QTextEdit>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QScreen>
#include <QWheelEvent>
#include <QPaintEvent>

#include <algorithm>
#include <charconv>

#include "data/KELBdd.h"
#include "data/U_KELBatchMove.h"
#include "data/U_KELQuery.h"
#include "foundation/Conversions.h"
#include "foundation/Format.h"
#include "foundation/KELRegistre.h"
#include "foundation/KELSysteme.h"
#include "foundation/KelMessageDlg.h"
#include "foundation/log/EGestion.h"
#include "foundation/log/U_KELLog.h"
#include "ui/AideEnLigne.h"
#include "ui/D_Theme.h"
#include "ui/KELShell.h"
#include "ui/qt/ControlesDonnees.h"
#include "ui/qt/ExecuterActionFenetre.h"
#include "ui/qt/FicheBDDCle.h"
#include "ui/qt/KELInfosFenetre.h"
#include "ui/qt/TFormAjoutEnreg.h"
#include "ui/qt/TFormHintFenetre.h"
#include "ui/qt/ThemeQt.h"

namespace kel {

namespace {

int TagWidget(const QObject* o) { return o->property("Tag").toInt(); }

// The stored integers of a registry key (absent: the default).
class TCoordonnees {
public:
  // A key that cannot be read leaves the list empty, and Lire then answers its defaults.
  explicit TCoordonnees(const std::string& Cle) { TStockRegistre::LireCle(HKEY_CURRENT_USER, Cle, FValeurs); }
  int Lire(const std::string& Nom, int Defaut) const {
    for (const TValeurRegistre& v : FValeurs)
      if (v.Nom == Nom) {
        if (v.Type == TValeurRegistre::Entier) return v.Valeur;
        int n = Defaut;
        // Values stored as text are read too: "250" gives 250. from_chars leaves n untouched when
        // it finds no number or one too large, so the default stands.
        std::from_chars(v.Texte.data(), v.Texte.data() + v.Texte.size(), n);
        return n;
      }
    return Defaut;
  }

private:
  std::vector<TValeurRegistre> FValeurs;
};

TValeurRegistre Entier(const std::string& Nom, int Valeur) {
  TValeurRegistre v;
  v.Nom = Nom;
  v.Type = TValeurRegistre::Entier;
  v.Valeur = Valeur;
  return v;
}

// Compares whole names, blanks and case ignored, so that "NUM" is not found in "NUMERO". With
// "NUM;DATE" the pieces are 0 to 3 and 4 to 8; the start then becomes 9, past the size of 8, and
// the loop ends.
bool ChampDansUnIndex(TKELTable& Table, const std::string& Champ) {
  for (int i = 0; i < Table.IndexDefs().Count(); ++i) {
    const std::string& champs = Table.IndexDefs()[i].Fields();
    size_t debut = 0;
    while (debut <= champs.size()) {
      size_t fin = champs.find(';', debut);
      if (fin == std::string::npos) fin = champs.size();
      if (UpperCase(Trim(champs.substr(debut, fin - debut))) == UpperCase(Champ)) return true;
      debut = fin + 1;
    }
  }
  return false;
}

// The form's preview of the keys typed in any of its controls, those created after it included: with
// GererTouchePoint, "." becomes the decimal separator wherever the focus is on the form; a button run by its
// accelerator takes the focus first, as a click does, so that the control being typed is left (its value posted)
// before the button's work reads it.
class TApercuTouches : public QObject {
public:
  static constexpr const char* Nom = "ApercuTouches";
  TApercuTouches(TFicheBDD& Fiche) : QObject(&Fiche), FFiche(Fiche) {
    setObjectName(Nom);
    // Installed on the application so that it also sees controls the form did not have when
    // CollecterControles ran. It receives the events of the other windows as well, hence the
    // window tests below.
    qApp->installEventFilter(this);
  }

protected:
  bool eventFilter(QObject* Objet, QEvent* Event) override {
    if (Event->type() == QEvent::Shortcut) {
      auto* bouton = qobject_cast<QAbstractButton*>(Objet);
      // A button that a click would not focus leaves the focus where it is.
      if (bouton && bouton->window() == &FFiche && (bouton->focusPolicy() & Qt::ClickFocus) && !bouton->hasFocus())
        bouton->setFocus(Qt::ShortcutFocusReason);
      // False lets the shortcut go on to the button, which still does its work.
      return false;
    }
    if (Event->type() != QEvent::KeyPress || !FFiche.GererTouchePoint) return false;
    auto* w = qobject_cast<QWidget*>(Objet);
    return w && w->window() == &FFiche && TaperPointDecimal(Objet, Event);
  }

private:
  TFicheBDD& FFiche;
};

}  // namespace

// True means that the separator was sent in place of the point and that the caller must drop the
// original key. The key sent carries the separator as its text, so it passes the filters without
// being converted again.
bool TaperPointDecimal(QObject* Objet, QEvent* Event) {
  if (Event->type() != QEvent::KeyPress) return false;
  const auto* touche = static_cast<QKeyEvent*>(Event);
  const char separateur = FormatSettings().DecimalSeparator;
  if (touche->text() != "." || separateur == '.') return false;
  QKeyEvent decimale(QEvent::KeyPress, separateur == ',' ? Qt::Key_Comma : Qt::Key_unknown, touche->modifiers(),
                     QString(QChar(separateur)));
  QApplication::sendEvent(Objet, &decimale);
  return true;
}

TFicheBDD::TFicheBDD(QWidget* Parent) : TFicheMacro(Parent) {
  FEtatMaximiseConcu = windowState() & Qt::WindowMaximized;
  // Owned by the form through its parent, but deleted by hand in the destructor.
  if (qApp) new TApercuTouches(*this);
}

TFicheBDD::~TFicheBDD() {
  // The preview reads the form's settings: it goes before them.
  delete findChild<QObject*>(TApercuTouches::Nom, Qt::FindDirectChildrenOnly);
  // An exception must not leave a destructor: a failure to close is logged, and a failure of the
  // log itself is swallowed.
  try {
    KELLog::Ecrire(Format("%s.Destroy", objectName().toStdString()), windowTitle().toStdString());
    FermerTables();
    FermerRequetes();
  } catch (const std::exception& e) {
    try {
      KELLog::Signaler(Format("%s.Destroy : %s", objectName().toStdString(), e.what()));
    } catch (...) {
    }
  }
}

// ---- Components ----------------------------------------------------------------------------------------------

void TFicheBDD::AjouterTable(TKELTable& Table, int TagTable) { Tables.push_back({&Table, TagTable, Table.Vie()}); }
// The Vie() kept beside the pointer lets later loops skip a component that has gone. This matters
// in ~TFicheBDD, which runs after the members of a derived form have been destroyed.
void TFicheBDD::AjouterRequete(TKELQuery& Requete, int TagRequete) {
  Requetes.push_back({&Requete, TagRequete, Requete.Vie()});
}
void TFicheBDD::AjouterDataSource(TDataSource& Source) { DataSources.emplace_back(&Source, Source.Vie()); }
void TFicheBDD::AjouterKbmMemTable(TMemTable& Table, int TagTable) {
  KbmMemTables.push_back({&Table, TagTable, Table.Vie()});
}

// Finds the form's controls by type. The first tab widget found becomes PageControl unless one is
// set already. The panel list is rebuilt at each call, and Qt keeps a filter installed twice only
// once, so the method can be called again after controls are added.
void TFicheBDD::CollecterControles() {
  PanelsRedim.clear();
  for (QWidget* w : findChildren<QWidget*>()) {
    if (auto* pages = qobject_cast<QTabWidget*>(w)) {
      if (!PageControl) PageControl = pages;
    } else if (auto* memo = qobject_cast<TDBMemo*>(w)) {
      memo->OnChange = [this](TDBMemo& m) { MemoChange(m); };
    } else if (auto* grille = qobject_cast<TDBGrid*>(w)) {
      grille->setSelectionBehavior(QAbstractItemView::SelectRows);
    } else if (auto* navigateur = qobject_cast<TDBNavigator*>(w)) {
      if (!navigateur->ShowHint) {
        navigateur->Hints = {"Premier (Shift + F7)", "Précédent (F7)", "Suivant (F8)", "Dernier (Shift + F8)",
                             "", "", "", "", "", ""};
        navigateur->ShowHint = true;
        navigateur->AppliquerHints();
      }
    } else if (qobject_cast<QFrame*>(w) && TagWidget(w) == -2) {
      PanelsRedim.push_back(w);
    }
  }
  for (QWidget* w : findChildren<QWidget*>()) w->installEventFilter(this);
}

// A missing end, or one that is not a TKELTable, gives a null cast and is passed over.
void TFicheBDD::AjouterBatchMove(TKELBatchMove& Copieur) {
  for (TKELDataSet* d : {Copieur.Source(), Copieur.Destination()})
    if (auto* t = dynamic_cast<TKELTable*>(d)) t->SetModeChargement(mcComplet);
}

// Posts the master's pending row when its detail grid gets the focus, before detail rows are
// worked on. A grid without a table, a master source or a master dataset is passed over. A master
// that is not a TKELTable is posted only while it is being edited or inserted.
void TFicheBDD::GrilleDetailEntree(TDBGrid& Grille) {
  auto* detail = dynamic_cast<TKELTable*>(Grille.DataSet());
  TDataSource* source = detail ? detail->MasterSource() : nullptr;
  TMemTable* maitre = source ? source->DataSet() : nullptr;
  if (!maitre) return;
  if (auto* t = dynamic_cast<TKELTable*>(maitre)) {
    Valider(*t);
  } else if (maitre->State() == dsEdit || maitre->State() == dsInsert) {
    maitre->Post();
  }
}

void TFicheBDD::MemoChange(TDBMemo& Memo) {
  try {
    TMemTable* t = Memo.Lien.DataSet();
    // Typing in the memo puts its dataset in edit mode, unless it is closed, empty, read-only or
    // already being edited. Edit on an empty dataset would have no row to work on.
    if (t && t->CanModify() && t->Active() && !t->IsEmpty() && t->State() != dsEdit && t->State() != dsInsert) t->Edit();
  } catch (const std::exception& e) {
    KELLog::Signaler(Format("%s.MemoChange : %s", objectName().toStdString(), e.what()));
  }
}

// ---- Tables ----------------------------------------------------------------------------------------------------

void TFicheBDD::OuvrirTable(TKELTable& Table) {
  KELLog::Ecrire(Format("%s.OuvrirTable", objectName().toStdString()), Table.Name() + "/" + Table.TableName());
  if (Table.Active()) {
    KELBdd::RafraichirTables({&Table});
    return;
  }
  if (std::any_of(DataSources.begin(), DataSources.end(),
                  [&](const auto& s) { return !s.second.expired() && s.first->DataSet() == &Table; }))
    Table.Open();
  if (!Table.Active()) Table.FastOpen();
}

// Tag -1 marks a table that is left closed unless ToutOuvrir is true.
void TFicheBDD::OuvrirTables(bool ToutOuvrir) {
  for (const TTableTag& t : Tables)
    if (t.Vivant() && (ToutOuvrir || t.Tag != -1)) OuvrirTable(*t.Table);
}

void TFicheBDD::FermerTables() {
  // Closed in the reverse order of their registration, the last one added first.
  for (auto i = Tables.rbegin(); i != Tables.rend(); ++i)
    if (i->Vivant()) i->Table->Close();
  KELLog::Ecrire(Format("%s.FermerTable", objectName().toStdString()), Format("Nb : %d", static_cast<int>(Tables.size())));
}

// Tag -2 exempts a memory table from closing, and it is not counted in the log either.
void TFicheBDD::FermerKbmMemTables() {
  int n = 0;
  for (auto i = KbmMemTables.rbegin(); i != KbmMemTables.rend(); ++i)
    if (i->Vivant() && i->Tag != -2) {
      i->Table->Close();
      ++n;
    }
  KELLog::Ecrire(Format("%s.FermerKbmMemTable", objectName().toStdString()), Format("Nb : %d", n));
}

void TFicheBDD::FermerRequetes() {
  int n = 0;
  for (auto i = Requetes.rbegin(); i != Requetes.rend(); ++i)
    if (i->Vivant() && i->Tag != -2) {
      i->Requete->Close();
      ++n;
    }
  KELLog::Ecrire(Format("%s.FermerRequetes", objectName().toStdString()), Format("Nb : %d", n));
}

void TFicheBDD::Valider(TKELTable& Table) { KELBdd::ValiderEnreg(Table); }

void TFicheBDD::ToutValider() {
  // Rows that are neither edited nor inserted are skipped, so that only tables with pending work
  // reach Valider.
  for (const TTableTag& t : Tables)
    if (t.Vivant() && (t.Table->State() == dsEdit || t.Table->State() == dsInsert)) Valider(*t.Table);
}

void TFicheBDD::Annuler(TKELTable& Table) {
  if (Table.State() == dsEdit || Table.State() == dsInsert) Table.Cancel();
}

void TFicheBDD::ModeEdition(TKELTable& Table) { KELBdd::EditerEnreg(Table); }

// The tables are closed before they are given the new name and stay closed afterwards: the caller
// reopens them. Tag -2 keeps a table on its own database, although it is closed with the rest.
void TFicheBDD::ChangerDataBase(const std::string& NomDB) {
  FermerTables();
  for (const TTableTag& t : Tables)
    if (t.Vivant() && t.Tag != -2) t.Table->SetDatabaseName(NomDB);
}

void TFicheBDD::ChangerDataBaseRequete(const std::string& NomDB) {
  FermerRequetes();
  for (const TRequeteTag& r : Requetes)
    if (r.Vivant() && r.Tag != -3) r.Requete->SetDatabaseName(NomDB);
}

void TFicheBDD::ChangerDataBaseTblReq(const std::string& NomDB) {
  ChangerDataBase(NomDB);
  ChangerDataBaseRequete(NomDB);
}

// ---- Records ---------------------------------------------------------------------------------------------------

bool TFicheBDD::Ajouter(TKELTable* Table, TDBEdit* DBEdit, const std::string& LibCle, bool Diese,
                        const std::string& ValDefaut, bool UtiliserFiltre) {
  if (!Table) throw Exception("TFicheBDD.Ajouter : \"Table\" non affectée !");
  if (!DBEdit) throw Exception("TFicheBDD.Ajouter : \"DbEdit\" non affecté !");
  // The row being edited is posted first, since the search for a duplicate and the append both
  // leave it.
  Valider(*Table);
  if (PageControl) PageControl->setCurrentIndex(0);
  TField* champ = Table->FindField(DBEdit->Lien.DataField());
  if (!champ) throw Exception(Format("TFicheBDD.Ajouter : champ \"%s\" non trouvé !", DBEdit->Lien.DataField()));

  TFormAjoutEnreg dialogue(this);
  dialogue.SetCode(ValDefaut);
  dialogue.LabelClePrimaire->setText(QString::fromStdString(LibCle.empty() ? champ->DisplayLabel() : LibCle));
  // Only a text field with a known size limits what can be typed.
  if (champ->Size() > 0 && champ->DataType() == ftString) dialogue.MaskEditClePrimaire->setMaxLength(champ->Size());
  if (DBEdit->OnKeyPress) dialogue.SurTouche = DBEdit->OnKeyPress;
  dialogue.SetCarDiese(Diese);
  dialogue.Casse = DBEdit->CharCase;
  if (ExecuterModal(dialogue) != mrOk) return false;
  const std::string cle = dialogue.CodeSaisi();

  int32_t nb = 0;
  try {
    nb = CompterCle(*Table, champ->FieldName(), cle, UtiliserFiltre);
  } catch (const EGestion& e) {
    // A key the field cannot hold: refused, nothing added.
    KelMessageDlg::Afficher(e.what(), mtWarning, mbOKSeul);
    return false;
  }
  // A key already present is refused only when the field belongs to an index; elsewhere duplicates
  // are accepted.
  if (nb > 0 && ChampDansUnIndex(*Table, champ->FieldName())) {
    // Locate gets the key in the field's own kind: for an integer field " 42 " is trimmed and
    // becomes the number 42. Text that is no number has to be refused by CompterCle above, because
    // stoll would throw on it.
    const Variant valeur = EstChampEntier(champ->DataType()) ? Variant(static_cast<int64_t>(std::stoll(Trim(cle))))
                                                             : Variant(cle);
    // Moves to the existing record, so that the user sees it behind the message. On a filtered
    // table the record may be hidden, so failing to find it is accepted; without a filter it
    // contradicts the count and throws.
    if (!Table->Locate(champ->FieldName(), {valeur}, 0) && !Table->Filtered()) throw Exception("Code non trouvé !");
    KelMessageDlg::Afficher("Code déjà existant !", mtWarning, mbOKSeul);
    return false;
  }
  KELBdd::AjouterEnreg(*Table, -1);
  champ->SetAsString(cle);
  // The focus goes to the key control first because FocaliserSuivant moves on from there.
  DBEdit->setFocus();
  KELInfosFenetre::FocaliserSuivant(this, true);
  return true;
}

bool TFicheBDD::Supprimer(TKELTable& Table, const std::string& Msg) {
  const std::string question = Msg.empty() ? "Etes-vous sûr ?" : Msg;
  // A row being inserted is let through even when the table holds no other: it can still be
  // dropped.
  if (Table.State() != dsInsert && Table.IsEmpty()) {
    KelMessageDlg::Afficher("Il n'y a plus d'enregistrement à supprimer !", mtWarning, mbOKSeul);
    return false;
  }
  if (KelMessageDlg::Afficher(question, mtWarning, mbYesNo) != mrYes) return false;
  // An inserted row is not in the table yet, so it is cancelled; Delete is for a row already
  // stored.
  if (Table.State() == dsInsert) Table.Cancel();
  else Table.Delete();
  return true;
}

// The window also closes when nothing was deleted but the table is empty: a call on a table
// already empty shows the warning, closes the window and answers false.
bool TFicheBDD::SupprimerEtFermer(TKELTable& Table, const std::string& Msg) {
  const bool r = Supprimer(Table, Msg);
  if (Table.IsEmpty()) close();
  return r;
}

bool TFicheBDD::AjouterPremierEnreg(TKELTable& Table, TDBEdit* DBEdit, bool Diese) {
  if (!Table.IsEmpty()) return false;
  const bool r = Ajouter(&Table, DBEdit, "", Diese, "", true);
  // Queued, so that the window closes once control is back in the event loop and not in the middle
  // of the caller, which may still be showing it.
  if (!r) QMetaObject::invokeMethod(this, [this] { close(); }, Qt::QueuedConnection);
  return r;
}

// Replaces what follows the first " - ": "Articles - A12" with "B7" becomes "Articles - B7", and
// an empty text leaves "Articles". A base title must therefore not hold " - " itself.
void TFicheBDD::MAJTitre(const std::string& S) {
  const std::string titre = windowTitle().toStdString();
  const size_t p = titre.find(" - ");
  const std::string debut = p == std::string::npos ? titre : titre.substr(0, p);
  setWindowTitle(QString::fromStdString(S.empty() ? debut : debut + " - " + S));
}

// ---- Place and size ---------------------------------------------------------------------------------------------

void TFicheBDD::ChargerCoordonnees(bool TesterHorsEcran) {
  const std::string cle = FRacineBaseRegistre + "\\" + objectName().toStdString();
  const TCoordonnees c(cle);
  const bool plusieursEcrans = QGuiApplication::screens().size() > 1;
  // State 2 is maximised, 1 minimised and the rest normal. With nothing stored, a form whose
  // object name contains "Menu" opens maximised.
  int etat = FEtatMaximiseConcu ? 2 : c.Lire("WindowState", objectName().contains("Menu") ? 2 : 0);
  QScreen* ecran = screen() ? screen() : QGuiApplication::primaryScreen();
  const QRect zone = ecran->geometry();
  if (etat == 2) {
    // The normal size is set before maximising, so that the window has it to return to. The
    // position matters only with several screens, where it decides which one is filled.
    resize(std::max(1, c.Lire("Width", 0)), std::max(1, c.Lire("Height", 0)));
    if (plusieursEcrans) move(c.Lire("Left", 0), c.Lire("Top", 0));
    setWindowState(Qt::WindowMaximized);
  } else if (etat == 1) {
    setWindowState(Qt::WindowMinimized);
  } else {
    const int w = c.Lire("Width", 0), h = c.Lire("Height", 0), t = c.Lire("Top", 0), l = c.Lire("Left", 0);
    if (TesterHorsEcran) {
      const QRect bureau = ecran->virtualGeometry();
      // Seven pixels over the left and right edges are tolerated: on a desktop 1920 wide starting
      // at 0, a left of -7 and a width of 1934 reach 1927 and still pass. On one 1080 high, a top
      // of 700 and a height of 400 reach 1100 and fail.
      const bool dedans = bureau.height() >= h + t && bureau.width() + 7 >= w + l && t >= bureau.top() &&
                          l >= bureau.left() - 7;
      if (!dedans) {
        // A place outside the desktop is dropped whole: the window is centred at its current size,
        // and the stored size is not applied.
        move(zone.width() / 2 - width() / 2, zone.height() / 2 - height() / 2);
        return;
      }
    }
    // A zero width or height means that no usable size is stored: the form keeps its size and is
    // centred on a single screen, or stays where it is when there are several.
    if (w != 0 && h != 0) {
      setGeometry(l, t, w, h);
    } else if (!plusieursEcrans) {
      move(zone.width() / 2 - width() / 2, zone.height() / 2 - height() / 2);
    }
  }
  for (QWidget* p : PanelsRedim) {
    const TCoordonnees cp(FRacineBaseRegistre + "\\" + objectName().toStdString() + "\\" + p->objectName().toStdString());
    // The size is fixed, so the layout cannot change it; a panel with nothing stored keeps its
    // present one.
    p->setFixedSize(cp.Lire("Width", p->width()), cp.Lire("Height", p->height()));
  }
}

void TFicheBDD::SauvegarderCoordonnees() {
  // A minimised window has no placement worth keeping, so what was stored before stands.
  if (isMinimized()) return;
  const std::string cle = FRacineBaseRegistre + "\\" + objectName().toStdString();
  std::vector<TValeurRegistre> valeurs;
  // A maximised window writes its state but not its geometry, which would put the size of the full
  // screen in place of the normal one.
  if (!isMaximized()) {
    const QRect g = geometry();
    valeurs = {Entier("Top", g.top()), Entier("Left", g.left()), Entier("Width", g.width()), Entier("Height", g.height())};
  }
  valeurs.push_back(Entier("WindowState", isMaximized() ? 2 : 0));
  TStockRegistre::EcrireValeurs(HKEY_CURRENT_USER, cle, valeurs);
  for (QWidget* p : PanelsRedim)
    TStockRegistre::EcrireValeurs(HKEY_CURRENT_USER, cle + "\\" + p->objectName().toStdString(),
                                  {Entier("Width", p->width()), Entier("Height", p->height())});
}

void TFicheBDD::_Show() {
  FMultiFenetrage = true;
  // Changing the parent hides a widget, so show must follow. The window no longer belongs to its
  // former parent, which will not delete it.
  setParent(nullptr, Qt::Window);
  setWindowModality(Qt::NonModal);
  show();
}

// ---- Showing and hiding ------------------------------------------------------------------------------------------

void TFicheBDD::VerifierConception() {
  if (FConceptionVerifiee) return;
  // Raised before the tests and their messages, so that a second showing does not repeat them.
  FConceptionVerifiee = true;
  if (!TestTaille || !KELSysteme::EstEnvironnementDeveloppementActif(true)) return;
  const std::string nom = objectName().toStdString();
  const bool dimensionnable = minimumSize() != maximumSize();
  if (dimensionnable && (windowFlags() & Qt::WindowMinimizeButtonHint))
    KelMessageDlg::Afficher(
        Format("La fenêtre \"%s\" est en BorderStyle = bsSizeable et inclue biMinimize dans le BorderIcons !", nom),
        mtWarning, mbOKSeul);
  const int densite = PixelsPerInch();
  // The limit follows the pixel density: at 120 per inch a form of fixed size may be 1280 by 935,
  // from 1024 * 120 / 96 and 748 * 120 / 96.
  if (!dimensionnable && (width() > 1024 * densite / 96 || height() > 748 * densite / 96))
    KelMessageDlg::Afficher(Format("Fenêtre \"%s\" ne respecte pas la taille maximum autorisée !", nom), mtWarning,
                            mbOKSeul);
}

void TFicheBDD::paintEvent(QPaintEvent* Event) {
  // Done at each paint, so that a theme put in force while the window is open reaches it at the
  // next repaint.
  if (TEtatTheme::EstThemeActif()) AdapterFormeAuTheme(this);
  TFicheMacro::paintEvent(Event);
}

void TFicheBDD::showEvent(QShowEvent* Event) {
  // The place comes from the first source that applies: the window to centre on, the registry,
  // then the main form's screen. An anchored form is not moved.
  if (!FFenetreAncree) {
    if (CentrerSurFenetre) {
      const QRect f = CentrerSurFenetre->geometry();
      const QScreen* ecran = screen() ? screen() : QGuiApplication::primaryScreen();
      int haut = f.top() + f.height() / 2 - height() / 2;
      // The top never goes above that of the reference window: with a top of 100 and a height of
      // 200 there, a form 400 high would start at 0 and is put at 110.
      if (haut < f.top()) haut = f.top() + 10;
      // A form that would pass the bottom is raised to sit on the taskbar: on a screen 1080 high
      // with a bar of 40, a form 400 high starts at 640.
      if (haut + height() > ecran->geometry().height())
        haut = ecran->geometry().height() - height() - KELInfosFenetre::ObtenirHauteurBarreDeTache();
      move(f.left() + f.width() / 2 - width() / 2, haut);
    } else if (!FRacineBaseRegistre.empty()) {
      ChargerCoordonnees(true);
      // A sizeable form larger than the only screen fills it, less 20 pixels for the taskbar.
      const QScreen* ecran = screen() ? screen() : QGuiApplication::primaryScreen();
      const bool dimensionnable = minimumSize() != maximumSize();
      if (ecran && QGuiApplication::screens().size() == 1 && TestTaille && dimensionnable &&
          !TEtatTheme::EstThemeActif()) {
        const QRect e = ecran->geometry();
        if (width() > e.width() || height() > e.height()) {
          resize(e.width(), e.height() - 20);
          move(0, 0);
        }
      }
    } else if (QWidget* principale = TKelMultiEcrans::FormePrincipale(); principale && principale->window() != this) {
      // No place of its own: the form opens on the main form's screen, at the same place on it.
      QScreen* cible = principale->window()->screen();
      // screenAt finds nothing when the centre lies off the screens; the widget's own screen then
      // serves.
      QScreen* ici = QGuiApplication::screenAt(geometry().center());
      if (!ici) ici = screen();
      // Keeps the offset within the screen: from a screen at 0,0 to one at 1920,0, a form at
      // 100,50 goes to 2020,50.
      if (cible && ici && cible != ici) move(pos() + cible->geometry().topLeft() - ici->geometry().topLeft());
    }
  }
  // The tables are opened before the base class handles the showing. Those left open by an earlier
  // hiding are refreshed here.
  OuvrirTables();
  if (PageControl) PageControl->setCurrentIndex(0);
  TFicheMacro::showEvent(Event);
  VerifierConception();
  KELInfosFenetre::ActiverFenetre(this);
}

void TFicheBDD::hideEvent(QHideEvent* Event) {
  // Pending rows are posted while the queries and memory tables are still open.
  ToutValider();
  FermerRequetes();
  FermerKbmMemTables();
  // The placement is saved in the same cases where showEvent would load it; a place computed from
  // another window is not kept.
  if (!CentrerSurFenetre && !FRacineBaseRegistre.empty() && !FFenetreAncree) SauvegarderCoordonnees();
  TFicheMacro::hideEvent(Event);
}

// ---- Keys ----------------------------------------------------------------------------------------------------------

void TFicheBDD::KeyDown(QKeyEvent* Event) {
  KeyDownFormulaire(Event);
  // The base class sees the key only if the form did not take it.
  if (!Event->isAccepted()) TFicheMacro::KeyDown(Event);
}

void TFicheBDD::KeyDownFormulaire(QKeyEvent* Event) {
  // The accepted flag carries the answer: it is cleared here, and both KeyDown and eventFilter
  // read it to learn whether the key was used.
  Event->ignore();
  if (Event->key() == Qt::Key_F1 && Event->modifiers() == Qt::NoModifier) {
    // A help document set on the form comes before the online help. F1 counts as used even when
    // neither has something to show.
    if (!AidePDF.empty()) KELShell::Ouvrir(AidePDF);
    else if (TAideEnLigne* aide = AideEnLigneProgramme(); aide && aide->AideDispo())
      aide->AppelAide(objectName().toStdString());
    Event->accept();
    return;
  }
  if (Event->key() == Qt::Key_C && (Event->modifiers() & Qt::ControlModifier) && AutoriserCopierDBGrid) {
    QWidget* actif = QApplication::focusWidget();
    TDBGrid* grille = nullptr;
    // The focus may be on a widget inside the grid, such as a cell editor, so its parents are
    // climbed until a grid is found. Outside a grid the key is not accepted, and the control does
    // its own copying.
    for (QWidget* w = actif; w && !grille; w = w->parentWidget()) grille = qobject_cast<TDBGrid*>(w);
    if (grille && isAncestorOf(grille)) {
      FCopierCollerEnCours = true;
      // Lowers the flag on leaving the block, even by an exception.
      struct TFin {
        bool& D;
        ~TFin() { D = false; }
      } fin{FCopierCollerEnCours};
      // A copy that fails has been told by its wait window; it ends here.
      ExecuterActionFenetre([&] { grille->CopierDansPressePapier(); });
      Event->accept();
    }
  }
}

// The form sees the keys of its controls first (F1, Ctrl+C, "." turned into ","), and a wheel over a focused
// data grid becomes one arrow key.
bool TFicheBDD::eventFilter(QObject* Objet, QEvent* Event) {
  auto* w = qobject_cast<QWidget*>(Objet);
  if (!w || w->window() != this) return TFicheMacro::eventFilter(Objet, Event);
  // A master row that cannot be posted is told; the grid is entered all the same.
  if (Event->type() == QEvent::FocusIn)
    if (auto* grille = qobject_cast<TDBGrid*>(Objet)) ExecuterActionFenetre([&] { GrilleDetailEntree(*grille); });
  if (Event->type() == QEvent::ContextMenu) {
    // Tag -3 on a control without a menu of its own: its context help, when there is one to show.
    QWidget* cible = qobject_cast<TDBGrid*>(w->parentWidget()) ? w->parentWidget() : w;
    TAideContextuelle* aide = AideContextuelleProgramme();
    const bool genre = qobject_cast<QLineEdit*>(cible) || qobject_cast<QComboBox*>(cible) ||
                       qobject_cast<QAbstractButton*>(cible) || qobject_cast<QGroupBox*>(cible) ||
                       qobject_cast<QPlainTextEdit*>(cible) || qobject_cast<QTextEdit*>(cible) ||
                       qobject_cast<TDBGrid*>(cible);
    if (aide && genre && TagWidget(cible) == -3 && cible->contextMenuPolicy() == Qt::DefaultContextMenu &&
        AppelAideContextuelle(*aide, cible))
      return true;
  }
  if (Event->type() == QEvent::KeyPress) {
    auto* touche = static_cast<QKeyEvent*>(Event);
    if (GererTouchePoint && TaperPointDecimal(Objet, Event)) return true;
    if (touche->key() == Qt::Key_F1 || touche->key() == Qt::Key_C) {
      // KeyDownFormulaire clears the accepted flag of what it gets, so it works on a copy. If it
      // does not want the key, the original goes on to the control unchanged.
      QKeyEvent copie(QEvent::KeyPress, touche->key(), touche->modifiers(), touche->text());
      copie.ignore();
      KeyDownFormulaire(&copie);
      if (copie.isAccepted()) return true;
    }
  } else if (Event->type() == QEvent::Wheel) {
    TDBGrid* grille = nullptr;
    for (QWidget* x = w; x && !grille; x = x->parentWidget()) grille = qobject_cast<TDBGrid*>(x);
    // A grid without the focus keeps its ordinary wheel scrolling. With it, one wheel event gives
    // one arrow key whatever the length of the turn: an angle of 120 or 360 moves up one row.
    if (grille && grille->hasFocus()) {
      const int delta = static_cast<QWheelEvent*>(Event)->angleDelta().y();
      QKeyEvent fleche(QEvent::KeyPress, delta <= 0 ? Qt::Key_Down : Qt::Key_Up, Qt::NoModifier);
      // The arrow passes through this same filter again, but it is neither F1 nor C and reaches
      // the grid.
      QApplication::sendEvent(grille, &fleche);
      return true;
    }
  }
  return TFicheMacro::eventFilter(Objet, Event);
}

}  // namespace kel
