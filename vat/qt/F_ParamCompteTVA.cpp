// The VAT accounts settings window (see F_ParamCompteTVA.h).
#include "vat/qt/F_ParamCompteTVA.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QVBoxLayout>

#include <memory>

#include "data/KELBdd.h"
#include "data/U_KELQuery.h"
#include "foundation/Conversions.h"
#include "foundation/KELValSQL.h"
#include "foundation/KelMessageDlg.h"
#include "foundation/log/U_KELException.h"
#include "ui/qt/ChoixEnreg.h"
#include "vat/qt/OutilsTVAQt.h"

namespace kel {

using tvaqt::Executer;
using tvaqt::Q8;

// ---- The window ----------------------------------------------------------------------------------------------------

TFormParamCompteTVA::TFormParamCompteTVA(QWidget* Parent) : TFormParamComptesORI(Parent) {
  setObjectName("FormParamCompteTVA");
  setWindowTitle(QString::fromUtf8("Paramétrage des comptes"));
  auto* grille = new QGridLayout;
  int n = 0;
  // The boxes fill the grid two to a row: the fifth one (n = 4) lands in row 2, column 0. Each box
  // must also go into Comptes, because Valider saves only the boxes it finds there.
  for (const TParamCompteTVA& p : ComptesParamTVA()) {
    auto* g = new TGroupBoxChoixCptORI(p.Libelle, "PARAM_TVA", p.Colonne, this);
    Comptes.push_back(g);
    grille->addWidget(g, n / 2, n % 2);
    ++n;
  }
  auto* journal = new QGroupBox(QString::fromUtf8("Journal de transfert (OD)"), this);
  EditJournal = new QLineEdit(journal);
  EditJournal->setObjectName("EditJournal");
  // The code can only come from the list opened by ChoisirJournal, which stores it at once;
  // Valider therefore never looks at this field.
  EditJournal->setReadOnly(true);
  BoutonJournal = new QPushButton("...", journal);
  BoutonJournal->setObjectName("BoutonJournal");
  BoutonJournal->setAutoDefault(false);
  auto* lJournal = new QHBoxLayout(journal);
  lJournal->addWidget(new QLabel("Code du journal :", journal));
  lJournal->addWidget(EditJournal);
  lJournal->addWidget(BoutonJournal);
  auto memo = [this](const char* Nom) {
    auto* m = new QPlainTextEdit(this);
    m->setObjectName(Nom);
    m->setTabChangesFocus(true);  // Tab moves on, as in every other box; a tab is no part of a root list
    // The three root boxes share this filter, but eventFilter restricts the typing in two of them
    // only.
    m->installEventFilter(this);
    return m;
  };
  MemoRacinesTTC = memo("MemoRacinesTTC");
  MemoRacinesInv6 = memo("MemoRacinesInv6");
  MemoAchatsFranchise = memo("MemoAchatsFranchise");
  LabelRacinesTTCCabinet = new QLabel(this);
  LabelRacinesTTCCabinet->setObjectName("LabelRacinesTTCCabinet");
  LabelRacinesInv6Cabinet = new QLabel(this);
  LabelRacinesInv6Cabinet->setObjectName("LabelRacinesInv6Cabinet");
  auto* racines = new QGridLayout;
  racines->addWidget(new QLabel("Racines des comptes tenus en TTC", this), 0, 0);
  racines->addWidget(new QLabel(QString::fromUtf8("Racines Escomptes/Créances irrécouvrables"), this), 0, 1);
  racines->addWidget(new QLabel("Achats en franchise", this), 0, 2);
  racines->addWidget(MemoRacinesTTC, 1, 0);
  racines->addWidget(MemoRacinesInv6, 1, 1);
  racines->addWidget(MemoAchatsFranchise, 1, 2);
  racines->addWidget(LabelRacinesTTCCabinet, 2, 0);
  racines->addWidget(LabelRacinesInv6Cabinet, 2, 1);
  QHBoxLayout* boutons = CreerBoutons("&Rétablir les comptes par défaut");
  connect(BoutonJournal, &QPushButton::clicked, this, [this] { Executer([this] { ChoisirJournal(); }); });
  auto* principal = new QVBoxLayout(this);
  principal->addLayout(grille);
  principal->addWidget(journal);
  principal->addLayout(racines);
  principal->addLayout(boutons);
  resize(760, 640);
  ApresCreation();
}

void TFormParamCompteTVA::showEvent(QShowEvent* Event) {
  // The same window serves several openings, so the flag is cleared at each showing. The caller
  // then reads only what happened since the last one.
  FModificationsEffectuees = false;
  TFormParamComptesORI::showEvent(Event);
}

void TFormParamCompteTVA::ChargerReglages() {
  EditJournal->setText(Q8(LireJournalTransfertTVA()));
  MemoRacinesTTC->setPlainText(Q8(LireRacinesParamTVA("TP_RAC_TTC")));
  MemoRacinesInv6->setPlainText(Q8(LireRacinesParamTVA("TP_RAC_INV6")));
  MemoAchatsFranchise->setPlainText(Q8(LireRacinesParamTVA("TP_RAC_ACH_FRAN")));
  LabelRacinesTTCCabinet->setText(Q8(LireRacinesCabinetParamTVA("TP_RAC_TTC")));
  LabelRacinesInv6Cabinet->setText(Q8(LireRacinesCabinetParamTVA("TP_RAC_INV6")));
  // The text is taken back from the box, not from the value read: the box turns every line ending
  // into "\n", and a stored "\r\n" would otherwise look like a change to Valider.
  RacineTTCAvantModif = MemoRacinesTTC->toPlainText().toStdString();
  RacineInv6AvantModif = MemoRacinesInv6->toPlainText().toStdString();
  RacineAchFraAvantModif = MemoAchatsFranchise->toPlainText().toStdString();
}

bool TFormParamCompteTVA::eventFilter(QObject* Objet, QEvent* Event) {
  // The franchise purchases take free text; their keys go straight to the inherited filter.
  if ((Objet == MemoRacinesTTC || Objet == MemoRacinesInv6) && Event->type() == QEvent::KeyPress) {
    auto* k = static_cast<QKeyEvent*>(Event);
    // These keys carry a control character as text; they must reach the box before the root filter
    // sees them, so that roots can be split over lines and erased.
    if (k->key() == Qt::Key_Return || k->key() == Qt::Key_Enter || k->key() == Qt::Key_Backspace) return false;
    const QString texte = k->text();
    if (texte.size() != 1 || !texte[0].isPrint()) return false;  // arrows and the like move as usual
    char32_t c = texte[0].unicode();
    // FiltrerToucheRacine answers through its argument: 0 refuses the key, another character
    // replaces the typed one, the same character lets the key through.
    FiltrerToucheRacine(c);
    if (c == 0) return true;
    if (c != static_cast<char32_t>(texte[0].unicode())) {
      // Inserting here replaces the selection as typing does; returning true then keeps the
      // original character from being added as well.
      static_cast<QPlainTextEdit*>(Objet)->insertPlainText(QString(QChar(c)));
      return true;
    }
    return false;
  }
  return TFicheBDD::eventFilter(Objet, Event);
}

void TFormParamCompteTVA::ChoisirJournal() {
  const std::unique_ptr<TKELQuery> q =
      ChoisirLigneRequete("DB_D_COMPTA", RequeteJournauxTransfertTVA(), "JNL_CODE",
                          {.Titre = "Sélection", .NomChamp = "Journal", .Depart = EditJournal->text().toStdString(),
                           .Titres = {{"JNL_CODE", "Code"}, {"JNL_LIB", "Libellé"}}});
  const std::string choisi = q ? q->FieldByName("JNL_CODE").AsString() : std::string();
  // Without a choice, the stored journal, the box and the flag all stay as they were.
  if (choisi.empty()) return;
  EcrireJournalTransfertTVA(choisi);
  EditJournal->setText(Q8(choisi));
  FModificationsEffectuees = true;
}

void TFormParamCompteTVA::Retablir() {
  if (KelMessageDlg::Afficher("Etes vous sûr de vouloir rétablir les comptes par défaut ?", mtWarning, mbYesNo) != mrYes)
    return;
  TFormParamComptesORI::Retablir();
  // Only the boxes receive the firm's roots. The texts kept by ChargerReglages are left alone, so
  // that Valider sees the difference and writes it; leaving without OK keeps the dossier's roots.
  MemoRacinesTTC->setPlainText(Q8(LireRacinesCabinetParamTVA("TP_RAC_TTC")));
  MemoRacinesInv6->setPlainText(Q8(LireRacinesCabinetParamTVA("TP_RAC_INV6")));
  MemoAchatsFranchise->setPlainText(Q8(LireRacinesCabinetParamTVA("TP_RAC_ACH_FRAN")));
}

void TFormParamCompteTVA::Valider() {
  // The loop does not stop at the first change: each box must get its call to Enregistrer,
  // whatever the earlier ones answered.
  for (TGroupBoxChoixCptORI* g : Comptes)
    if (g->Enregistrer()) FModificationsEffectuees = true;
  // Each box is tied to its text at loading and to its column. The columns must match those of
  // ChargerReglages, or one list of roots would be written over another.
  const struct {
    QPlainTextEdit* Memo;
    const std::string* Avant;
    const char* Colonne;
  } memos[] = {{MemoRacinesTTC, &RacineTTCAvantModif, "TP_RAC_TTC"},
               {MemoRacinesInv6, &RacineInv6AvantModif, "TP_RAC_INV6"},
               {MemoAchatsFranchise, &RacineAchFraAvantModif, "TP_RAC_ACH_FRAN"}};
  for (const auto& m : memos) {
    const std::string texte = m.Memo->toPlainText().toStdString();
    if (texte == *m.Avant) continue;
    EcrireRacinesParamTVA(m.Colonne, texte);
    FModificationsEffectuees = true;
  }
  // Reached only when all the writes went through: an exception above leaves the window open with
  // its contents.
  done(mrOk);
}

}  // namespace kel
