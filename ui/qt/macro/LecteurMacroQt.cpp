/*
 * Plays a form's section of the running macro on its Qt controls. JouerSectionMacro takes the
 * lines one by one from KELMacro, whose position is shared by the forms, and gives each to
 * ExecuterLigne. That function runs the commands that need no control and leaves the others to
 * CommandeControle, which finds the component by name and chooses the handler by action. A line is
 * consumed before it runs: a command that opens another form leaves the macro on the line that
 * form must find, and a command that throws is not played twice. The loop stops when the macro
 * runs out or when a command gives the form a result.
 */
#include "ui/qt/macro/LecteurMacroQt.h"

#include <QAbstractButton>
#include <QAction>
#include <QApplication>
#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QKeyEvent>
#include <QLineEdit>
#include <QListWidget>
#include <QPointer>
#include <QPushButton>
#include <QRadioButton>
#include <QTabBar>
#include <QTabWidget>
#include <QTimer>

#include <cctype>
#include <csignal>
#include <sys/types.h>

#include "data/KELBdd.h"
#include "data/memtable/MemTable.h"
#include "foundation/Conversions.h"
#include "foundation/Format.h"
#include "foundation/KELChaine.h"
#include "foundation/KELListes.h"
#include "foundation/KELSysteme.h"
#include "foundation/KelMessageDlg.h"
#include "foundation/U_Macro.h"
#include "foundation/Utf8.h"
#include "foundation/log/U_KELLog.h"
#include "ui/LecteurMacro.h"
#include "ui/qt/ControlesDonnees.h"
#include "ui/qt/EditMonnaie.h"
#include "ui/qt/FrameAuto.h"
#include "ui/qt/KELFormes.h"

namespace kel {

namespace {

const char* const MethodeMacro = "TFicheMacro.ExecuterMacro";

// Searches depth first: a child's whole subtree comes before its next sibling, so of two
// components with the same name, one inside an earlier panel wins over a later direct child. The
// parent itself is not compared.
QObject* ChercherComposant(QObject& parent, const QString& nom) {
  // children() keeps creation order; a container's controls come after it, as the designed form made them.
  for (QObject* o : parent.children()) {
    if (o->objectName().compare(nom, Qt::CaseInsensitive) == 0) return o;
    if (QObject* trouve = ChercherComposant(*o, nom)) return trouve;
  }
  return nullptr;
}

// The dataset in edit state: when the source has a dataset neither editing nor inserting, it enters edit
// state. False when there is no dataset, and the command stops there.
bool MettreEnEdition(TMemTable* dataSet) {
  if (!dataSet) return false;
  if (dataSet->State() != dsEdit && dataSet->State() != dsInsert) dataSet->Edit();
  return true;
}

// The dataset must be editing before the field is written. The record is left in edit state, not
// posted, so a following command or the form decides what becomes of it. Without a dataset or a
// field nothing is written and the macro goes on.
void EcrireChampLie(TLienChamp& lien, const std::string& valeur) {
  if (!MettreEnEdition(lien.DataSet())) return;
  if (TField* champ = lien.Field()) champ->SetText(valeur);
}

// Sends the press and the release straight to the control, so it need not have the focus, and both
// are handled before the return. The key code serves shortcuts and navigation, the text is what an
// edit inserts.
void EnvoyerTouche(QWidget& controle, const std::string& valeur) {
  const TToucheMacro touche = ToucheMacro(valeur);
  int cle = 0;
  QString texte;
  switch (touche.Nature) {
    case TToucheMacro::tmRien:
      return;
    case TToucheMacro::tmTouche:
      // Function keys are consecutive on both sides: 112 gives Key_F1 and 114 gives Key_F1 + 2,
      // which is Key_F3. Among the lower codes 37, 38 and 39 are Left, Up and Right, and what
      // remains is sent as Down.
      if (touche.Code >= 112) cle = Qt::Key_F1 + static_cast<int>(touche.Code - 112);
      else cle = touche.Code == 37 ? Qt::Key_Left : touche.Code == 38 ? Qt::Key_Up : touche.Code == 39 ? Qt::Key_Right : Qt::Key_Down;
      break;
    case TToucheMacro::tmCaractere:
      texte = QString::fromUcs4(&touche.Code, 1);
      // Qt numbers letter keys by their upper-case ASCII code: 'z' (122) is sent as key 90,
      // Qt::Key_Z, while the text keeps the character itself. Other characters leave the key at 0
      // and act through their text. The bound of 128 keeps std::isalnum within the values it
      // accepts.
      if (touche.Code == 13) cle = Qt::Key_Return;
      else if (touche.Code == 32) cle = Qt::Key_Space;
      else if (touche.Code < 128 && std::isalnum(static_cast<int>(touche.Code)))
        cle = static_cast<int>(std::toupper(static_cast<int>(touche.Code)));
      break;
  }
  // Return is the control's and its form's: the window's default button (Qt makes the first button of a dialog
  // its default) is set aside meanwhile, so that the key does not close the window in the control's stead.
  struct TBoutonMisDeCote {
    // A handler run by the key may delete the button, and the pointer then reads as null when the
    // flags are given back.
    QPointer<QPushButton> Bouton;
    bool Defaut, AutoDefaut;
  };
  std::vector<TBoutonMisDeCote> misDeCote;
  if (cle == Qt::Key_Return)
    for (QPushButton* b : controle.window()->findChildren<QPushButton*>())
      if (b->isDefault() || b->autoDefault()) {
        misDeCote.push_back({b, b->isDefault(), b->autoDefault()});
        b->setDefault(false);
        b->setAutoDefault(false);
      }
  // Gives the flags back on leaving the function, an exception included. It is declared after the
  // vector it refers to, hence destroyed before it.
  struct TRemise {
    std::vector<TBoutonMisDeCote>& Boutons;
    ~TRemise() {
      for (const TBoutonMisDeCote& b : Boutons)
        if (b.Bouton) b.Bouton->setAutoDefault(b.AutoDefaut);
      for (const TBoutonMisDeCote& b : Boutons)
        if (b.Bouton && b.Defaut) b.Bouton->setDefault(true);
    }
  } remise{misDeCote};
  QKeyEvent appui(QEvent::KeyPress, cle, Qt::NoModifier, texte);
  QApplication::sendEvent(&controle, &appui);
  QKeyEvent relache(QEvent::KeyRelease, cle, Qt::NoModifier, texte);
  QApplication::sendEvent(&controle, &relache);
}

// The first matching type decides how the value is written; a component of another type is left as
// it is and the macro goes on.
void Saisir(QObject& composant, const std::string& valeur) {
  if (auto* montant = qobject_cast<TEditMonnaie*>(&composant)) {
    montant->SetMontant(StrToCurr(valeur));
  } else if (auto* montantLie = qobject_cast<TDBEditMonnaie*>(&composant)) {
    EcrireChampLie(montantLie->Lien, valeur);
  } else if (auto* edit = qobject_cast<QLineEdit*>(&composant)) {
    // A bound data edit shows its field, where the text goes, as the operator's typing does: set on the control
    // alone it would be lost.
    auto* editLie = qobject_cast<TDBEdit*>(edit);
    TField* champ = editLie && editLie->Lien.DataSet() ? editLie->Lien.Field() : nullptr;
    const std::string actuel = champ ? champ->Text() : edit->text().toStdString();
    // A leading "+" appends: with "AB" shown, "+12" gives "AB12", whereas "12" would replace the
    // text. The 255 limit applies to the added part, not to the result.
    const std::string texte =
        !valeur.empty() && valeur[0] == '+' ? actuel + utf8::Debut(valeur.substr(1), 255) : valeur;
    if (champ) {
      EcrireChampLie(editLie->Lien, texte);
      editLie->Afficher();
    } else {
      edit->setText(QString::fromStdString(texte));
    }
  } else if (auto* cadre = dynamic_cast<TFrameAuto*>(&composant)) {
    cadre->Parametres(valeur);
  } else if (auto* grille = qobject_cast<TDBGrid*>(&composant)) {
    // The value starts with a column index: "1 NOUVEAU" moves to column 1 of the current row, or
    // of row 0 when no cell is current, and writes "NOUVEAU" there. The extraction takes the index
    // off texte, so it has to come before the write. The field is asked for again after the move
    // because the selected column has changed.
    if (!grille->SelectedField() || !MettreEnEdition(grille->DataSet())) return;
    std::string texte = valeur;
    const int colonne = StrToInt(KELChaine::ExtraireEltSyntaxical(texte, ' '));
    const int ligne = grille->currentIndex().isValid() ? grille->currentIndex().row() : 0;
    grille->setCurrentIndex(grille->model()->index(ligne, colonne));
    if (TField* champ = grille->SelectedField()) champ->SetText(texte);
  } else if (auto* comboLie = qobject_cast<TDBComboBox*>(&composant)) {
    EcrireChampLie(comboLie->Lien, valeur);
  }
}

void Cliquer(QObject& composant, const std::string& valeur) {
  // A value outside this list cancels the click. For check boxes and radio buttons the value is
  // the state to set, not a toggle: VRAI checks, while FAUX, GAUCHE or no value unchecks.
  if (!valeur.empty() && valeur != "GAUCHE" && valeur != "VRAI" && valeur != "FAUX") return;
  const bool vrai = valeur == "VRAI";
  if (auto* caseLiee = qobject_cast<TDBCheckBox*>(&composant)) {
    TMemTable* t = caseLiee->Lien.DataSet();
    if (!t) return;
    if (t->State() != dsEdit && t->State() != dsInsert) t->Edit();
    if (TField* champ = caseLiee->Lien.Field()) champ->SetAsBoolean(vrai);
  } else if (qobject_cast<QCheckBox*>(&composant) || qobject_cast<QRadioButton*>(&composant)) {
    // Tested before the general button case, because these are QAbstractButtons too and click()
    // would toggle them. setChecked emits toggled when the state changes, but not clicked.
    static_cast<QAbstractButton&>(composant).setChecked(vrai);
  } else if (auto* bouton = qobject_cast<QAbstractButton*>(&composant)) {
    bouton->click();
  } else if (auto* action = qobject_cast<QAction*>(&composant)) {
    action->trigger();
  } else if (auto* liste = qobject_cast<QListWidget*>(&composant)) {
    // Toggles the current row, so the macro needs one first; FOCALISER on the same list makes row
    // 0 current.
    if (QListWidgetItem* element = liste->currentItem(); element && (element->flags() & Qt::ItemIsUserCheckable))
      element->setCheckState(element->checkState() == Qt::Checked ? Qt::Unchecked : Qt::Checked);
  }
}

void Focaliser(QObject& composant) {
  auto* controle = qobject_cast<QWidget*>(&composant);
  if (!controle) return;
  controle->setFocus();
  if (auto* liste = qobject_cast<QListWidget*>(controle); liste && liste->count() > 0) liste->setCurrentRow(0);
}

void Indexer(QObject& composant, const std::string& valeur) {
  // The data radio group takes the value as text for its field, so "INDEX C1" is valid here. The
  // other controls below need an integer counted from 0.
  if (auto* groupeLie = qobject_cast<TDBRadioGroup*>(&composant)) {
    EcrireChampLie(groupeLie->Lien, valeur);
  } else if (auto* combo = qobject_cast<QComboBox*>(&composant)) {
    const int index = StrToInt(valeur);
    combo->setCurrentIndex(index);
    // What the form connected to the operator's choice runs, as when the operator picks the item.
    emit combo->activated(index);
  } else if (auto* groupe = qobject_cast<QButtonGroup*>(&composant)) {
    const int index = StrToInt(valeur);
    const QList<QAbstractButton*> boutons = groupe->buttons();
    // The index is the position in buttons(), not the button's id. An index outside the list, such
    // as -1, clears the choice instead.
    if (index >= 0 && index < boutons.size()) boutons[index]->setChecked(true);
    else if (QAbstractButton* coche = groupe->checkedButton()) {
      // An exclusive group refuses to uncheck its checked button, so exclusivity is lifted for
      // that one call and then put back as it was.
      const bool exclusif = groupe->exclusive();
      groupe->setExclusive(false);
      coche->setChecked(false);
      groupe->setExclusive(exclusif);
    }
  } else if (auto* pages = qobject_cast<QTabWidget*>(&composant)) {
    pages->setCurrentIndex(StrToInt(valeur));
  } else if (auto* onglets = qobject_cast<QTabBar*>(&composant)) {
    onglets->setCurrentIndex(StrToInt(valeur));
  }
}

// A control command on a component of the form; false when the component is not there.
bool CommandeControle(TFicheMacro& fiche, const TLigneMacro& ligne) {
  QObject* composant = TrouverComposantMacro(fiche, ligne.PremierMot);
  if (!composant) {
    EtapeErreurMacro(Format("Macro->Composant \"%s\" non trouvé !", ligne.PremierMot));
    return false;
  }
  if (ligne.Action == "TOUCHE") {
    if (auto* controle = qobject_cast<QWidget*>(composant)) EnvoyerTouche(*controle, ligne.Valeur);
  } else if (ligne.Action == "SAISIR") {
    Saisir(*composant, ligne.Valeur);
  } else if (ligne.Action == "CLIQUER") {
    Cliquer(*composant, ligne.Valeur);
  } else if (ligne.Action == "FOCALISER") {
    Focaliser(*composant);
  } else if (ligne.Action == "INDEX") {
    Indexer(*composant, ligne.Valeur);
  } else {
    // An unknown action still returns true, so the line gets its repaint and pause, unlike a
    // component that is not found.
    EtapeErreurMacro(Format("Macro->Instruction \"%s\" non connue !", ligne.Action));
  }
  return true;
}

// The reserved words are tested before the component names, so a control named like one of them,
// "Timer" for instance, cannot be reached by a macro line.
void ExecuterLigne(TFicheMacro& fiche, const std::string& texte) {
  const TLigneMacro ligne = DecouperLigneMacro(texte);
  const std::string& mot = ligne.PremierMot;
  if (mot == "DEBUT" || mot == "FIN" || mot == "MESSAGE") {
    AjouterCompteRendu(ligne.Reste);
  } else if (mot == "FINCR") {
    AjouterCompteRendu(ligne.Reste);
    ImprimerCompteRenduMacro();
  } else if (mot == "TIMER") {
    DefinirPauseCommandesMacro(StrToInt(ligne.Reste));
  } else if (mot == "SQL") {
    std::string requete = ligne.Reste;
    // The extraction removes the alias from requete, which then holds the statement alone: "COMPTA
    // INSERT INTO ..." runs "INSERT INTO ..." on COMPTA.
    const std::string alias = KELChaine::ExtraireEltSyntaxical(requete, ' ');
    KELBdd::ExecuterSQL(alias, requete, false);
  } else if (mot == "LANCEPRG") {
    std::string parametres = ligne.Reste;
    const std::string programme = Trim(KELChaine::ExtraireEltSyntaxical(parametres, ';'));
    parametres = Trim(parametres);
    KELExecuter::LancePrg(programme, parametres, false);
  } else if (mot == "EXECUTER") {
    std::string reste = ligne.Reste;
    const std::string classe = Trim(KELChaine::ExtraireEltSyntaxical(reste, ';'));
    std::unique_ptr<TExecuter> commande = TExecuter::Creer(classe);
    // A class nobody registered ends the macro like any other command it cannot run.
    if (!commande) EtapeErreurMacro(Format("Macro->Classe \"%s\" non enregistrée !", classe));
    else commande->Executer();
  } else if (mot == "CONFIRMATION" || mot == "IMPRIMANTE" || mot == "IMPRIMERPDF") {
    // Answers for a dialog that did not open: nothing to do with them here.
  } else if (CommandeControle(fiche, ligne)) {
    // repaint() draws at once instead of waiting for the event loop, so the command's effect is
    // visible during the pause.
    fiche.repaint();
    KELMacro::AttendreMacro(KELMacro::PauseCommandes());
  }
}

void TerminerProcessusMacro(uint32_t handle) {
  // Zero means no process, and it must not reach kill(), which would take it as the caller's whole
  // process group.
  if (handle != 0) ::kill(static_cast<pid_t>(handle), SIGTERM);
}

}  // namespace

QObject* TrouverComposantMacro(QObject& Fiche, const std::string& Nom) {
  // Objects without a name have an empty objectName, so an empty search would match the first of
  // them.
  if (Nom.empty()) return nullptr;
  return ChercherComposant(Fiche, QString::fromStdString(Nom));
}

void JouerSectionMacro(TFicheMacro& Fiche, uint32_t HandleMRVMacro) {
  const std::string nom = Fiche.objectName().toStdString();
  KELLog::Ecrire(MethodeMacro, Format("(%s) Entrée", nom));
  // Loaded lines are in upper case, hence the conversion: a form named FormEssai looks for
  // "#FORMESSAI". On another form's line nothing is consumed, and the section waits for its own
  // form.
  if (!KELMacro::MacroEnCours() || KELMacro::LigneEnCours() != "#" + AnsiUpperCase(nom)) return;
  KELLog::Ecrire(MethodeMacro, Format("(%s) Execution de macro", nom));
  // The report is emptied at the macro's first line; the sections that follow add to it.
  if (KELMacro::IndexLigne() == 0) KELMacro::LignesCompteRendu().clear();
  KELMacro::ConsommerLigne();
  // A result left by an earlier run of the form would end the loop before its first line.
  Fiche.setResult(mrNone);
  const std::string methodeLigne = Format("%s (%s)", MethodeMacro, nom);
  while (KELMacro::MacroEnCours() && Fiche.result() == mrNone) {
    if (ArretDemandeMacro()) {
      // The error step moves the macro to its last line, which the next turns play, so a closing
      // FINCR still prints the report.
      EtapeErreurMacro("Traitement stoppé par l'utilisateur");
      continue;
    }
    const std::string ligne = KELMacro::LigneEnCours();
    KELLog::Ecrire(methodeLigne, ligne);
    if (!ligne.empty() && ligne[0] == '#') {
      // A section met here belongs to a form that has not opened, since an opened form would have
      // played it; the lines after it are this form's again.
      SauterSectionMacro();
      continue;
    }
    KELMacro::ConsommerLigne();
    // No macro left after the consumption means that this was the last line. The process is ended
    // before the line is executed.
    if (!KELMacro::MacroEnCours()) TerminerProcessusMacro(HandleMRVMacro);
    ExecuterLigne(Fiche, ligne);
  }
  // When a command such as a click on OK ended the loop, the section's closing line is still
  // waiting. It is taken here, otherwise the next form would find FIN instead of its "#" line.
  if (KELMacro::MacroEnCours()) {
    const TLigneMacro suite = DecouperLigneMacro(KELMacro::LigneEnCours());
    if (suite.PremierMot == "FIN" || suite.PremierMot == "FINCR") {
      KELMacro::ConsommerLigne();
      AjouterCompteRendu(suite.Reste);
      if (suite.PremierMot == "FINCR") ImprimerCompteRenduMacro();
    }
  }
  if (const int resultat = Fiche.result(); resultat != mrNone) {
    // Closed once the activation has finished, with the result the command gave.
    if (Fiche.isModal()) {
      // A command that called done() has already hidden the form, and it is not closed a second
      // time.
      if (Fiche.isVisible()) Fiche.FermerAvecResultat(resultat);
    } else {
      QPointer<TFicheMacro> fiche(&Fiche);
      QTimer::singleShot(0, &Fiche, [fiche] {
        if (fiche) fiche->close();
      });
    }
  }
}

void InstallerLecteurMacroQt() { TFicheMacro::DefinirLecteurMacro(JouerSectionMacro); }

}  // namespace kel
