// The base window of the forms that send notes to the recipients (see FicheNotesCompte.h).
#include "revision/qt/FicheNotesCompte.h"

#include <exception>

#include "data/KELBdd.h"
#include "data/U_KELQuery.h"
#include "revision/qt/AppelEditeurDestNote.h"
#include "foundation/Conversions.h"
#include "foundation/KelMessageDlg.h"
#include "foundation/log/U_KELException.h"
#include "foundation/log/U_KELLog.h"

namespace kel {

// The default action reads ExerciceEncours when an item is triggered, not now, so a subclass can
// set the exercise after construction or replace the whole action.
TFicheNotesCompte::TFicheNotesCompte(QWidget* Parent) : TFicheBDD(Parent) {
  ActionDestinataire = [this](const std::string& Destinataire) { AppelerEditeurNote(Destinataire, std::string(), ExerciceEncours); };
}

// Index is a position in FDestinataires, which holds because showEvent adds the tabs in that
// order. The range test also covers the -1 that QTabBar sends for a click beside the tabs.
void TFicheNotesCompte::OuvrirNoteDestinataire(int Index) {
  if (Index < 0 || Index >= static_cast<int>(FDestinataires.size())) return;
  try {
    AppelerEditeurNote(FDestinataires[Index].first, std::string(), ExerciceEncours);
  } catch (const std::exception& e) {
    KelMessageDlg::Afficher(MessageException(e), mtError, 1u << mbOK);
  }
  if (TabControlAppelNote) TabControlAppelNote->setCurrentIndex(-1);
}

// Empties the list before reading, so a failed query does not leave the recipients of an earlier
// showing.
void TFicheNotesCompte::ChargerDestinataires() {
  FDestinataires.clear();
  try {
    std::unique_ptr<TKELQuery> q =
        KELBdd::CreerRequete("DB_C_COMPTA", "SELECT DN_CODE, DN_LIB FROM DESTINATAIRE_NOTE ORDER BY DN_CODE");
    for (; !q->Eof(); q->Next())
      FDestinataires.emplace_back(Trim(q->FieldByName("DN_CODE").AsString()), Trim(q->FieldByName("DN_LIB").AsString()));
  } catch (const std::exception& e) {
    // Without the firm's recipients the form still works; only the sending is missing.
    KELLog::Ecrire("TFicheNotesCompte.ChargerDestinataires", MessageException(e));
  }
}

// Rereads the recipients and refills the tabs at each showing, whereas the submenu is built once,
// at the first showing that finds a menu and a recipient.
void TFicheNotesCompte::showEvent(QShowEvent* Event) {
  TFicheBDD::showEvent(Event);
  ChargerDestinataires();
  if (TabControlAppelNote) {
    while (TabControlAppelNote->count() > 0) TabControlAppelNote->removeTab(0);
    for (const auto& [code, libelle] : FDestinataires)
      TabControlAppelNote->addTab(QString::fromStdString(libelle.empty() ? code : libelle));
    TabControlAppelNote->setEnabled(true);
    // Without this flag each showing would connect the tabs again, and one click would open the
    // editor several times.
    if (!FOngletsConnectes) {
      FOngletsConnectes = true;
      // tabBarClicked also fires for the tab that is already current, and refilling the tabs does
      // not trigger it.
      connect(TabControlAppelNote, &QTabBar::tabBarClicked, this, [this](int Index) { OuvrirNoteDestinataire(Index); });
    }
  }
  if (!PopupMenuNotes || FDestinataires.empty() || FMenuEnvoyerVers) return;
  PopupMenuNotes->addSeparator();
  FMenuEnvoyerVers = PopupMenuNotes->addMenu(QString::fromUtf8("E&nvoyer vers"));
  for (const auto& [code, libelle] : FDestinataires) {
    QAction* a = FMenuEnvoyerVers->addAction(QString::fromStdString(libelle.empty() ? code : libelle));
    a->setToolTip(QString::fromStdString(code));
    // The item is greyed if no action is set when the menu is built; the test inside the slot
    // covers an action removed later.
    a->setEnabled(static_cast<bool>(ActionDestinataire));
    // The slot needs its own copy: FDestinataires is cleared at the next showing, while the menu
    // item lives on.
    const std::string c = code;
    connect(a, &QAction::triggered, this, [this, c] {
      try {
        if (ActionDestinataire) ActionDestinataire(c);
      } catch (const std::exception& e) {
        KelMessageDlg::Afficher(MessageException(e), mtError, 1u << mbOK);
      }
    });
  }
}

}  // namespace kel
