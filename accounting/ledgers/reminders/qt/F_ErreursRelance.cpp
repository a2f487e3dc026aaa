// The accounts a reminder run will not remind (see F_ErreursRelance.h).
#include "accounting/ledgers/reminders/qt/F_ErreursRelance.h"

#include <QHBoxLayout>
#include <QHeaderView>
#include <QVBoxLayout>

#include "accounting/PlanComptableListe.h"
#include "accounting/ledgers/reminders/Relances.h"
#include "dossier/DroitsCollaborateur.h"
#include "dossier/context/ContexteDossier.h"
#include "foundation/KELFormater.h"
#include "foundation/KelMessageDlg.h"
#include "reports/ui/U_FicheBDDEdition.h"

namespace kel {

// Lists the accounts that will be left out of a reminder run and lets the user print the list,
// correct third parties, go on or stop. Remplir has to come before the window is run: it fills the
// grid and also sets up FRapport, which the print button uses. The caller reads the answer from
// the dialog result, accepted to go on and rejected to stop. BitBtnTiersClick can shorten the list
// through Reverifier, and accepts by itself once no account is left.
TFormErreurRelance::TFormErreurRelance(QWidget* Parent) : QDialog(Parent) {
  setObjectName("FormErreurRelance");
  Apercu = [this](TQuickRep& Rapport) {
    TFicheBDDEdition edition(this);
    edition.FctCode = "CERE";
    // Tested when the preview opens, not here, because the function is given later by Remplir or
    // by the caller.
    if (ChargerCodeMasque) ChargerCodeMasque(edition.MasqueDocument());
    edition.DefinirQuickRep(Rapport);
    edition.PrevisualiserModal();
  };
  LabelLigne1 = new QLabel("Attention, les comptes suivants ne seront pas relancés");
  LabelLigne2 = new QLabel;
  for (QLabel* l : {LabelLigne1, LabelLigne2}) {
    QFont f = l->font();
    f.setBold(true);
    l->setFont(f);
  }
  StringGridCompte = new QTableWidget(0, 4);
  StringGridCompte->setEditTriggers(QAbstractItemView::NoEditTriggers);
  StringGridCompte->setSelectionBehavior(QAbstractItemView::SelectRows);
  StringGridCompte->verticalHeader()->hide();
  StringGridCompte->verticalHeader()->setDefaultSectionSize(20);
  StringGridCompte->setHorizontalHeaderLabels({"Compte", "Intitulé", "Motif", ""});
  StringGridCompte->setColumnWidth(0, 100), StringGridCompte->setColumnWidth(1, 180), StringGridCompte->setColumnWidth(2, 280);
  // Holds "Oui" or "Non" for DansTiers; the user sees the same information as a row colour.
  StringGridCompte->setColumnHidden(3, true);
  LabelLegende = new QLabel("Comptes dont les informations sont gérées dans la liste des tiers");
  BitBtnTiers = new QPushButton("&Tiers");
  BitBtnImprimer = new QPushButton("&Imprimer");
  BitBtnContinuer = new QPushButton("&Continuer");
  BitBtnContinuer->setDefault(true);
  BitBtnFermer = new QPushButton("&Fermer");
  connect(BitBtnTiers, &QPushButton::clicked, this, &TFormErreurRelance::BitBtnTiersClick);
  connect(BitBtnImprimer, &QPushButton::clicked, this, [this] { Apercu(FRapport.QuickRep()); });
  connect(BitBtnContinuer, &QPushButton::clicked, this, [this] {
    // Only before e-mailing, and only while accounts remain in the list.
    if (!FProvenanceEdition && StringGridCompte->rowCount() > 0)
      AfficherMessage("Seuls les comptes dont l'adresse e-mail a été renseignée recevront un mail. ", mtWarning, mbOKSeul);
    accept();
  });
  connect(BitBtnFermer, &QPushButton::clicked, this, &QDialog::reject);
  auto* boutons = new QHBoxLayout;
  boutons->addWidget(LabelLegende), boutons->addStretch();
  for (QPushButton* b : {BitBtnTiers, BitBtnImprimer, BitBtnContinuer, BitBtnFermer}) boutons->addWidget(b);
  auto* page = new QVBoxLayout(this);
  page->addWidget(LabelLigne1), page->addWidget(LabelLigne2), page->addWidget(StringGridCompte, 1), page->addLayout(boutons);
  resize(620, 360);
}

void TFormErreurRelance::Remplir(const std::vector<TErreurRelance>& Erreurs, bool ProvenanceEdition, TReferenceRelance Reference,
                                 const TSelectionRelance* Selection, const std::string& FiltreErreurs, TDateTime DateDeb,
                                 TDateTime DateFin) {
  FProvenanceEdition = ProvenanceEdition;
  FReference = Reference;
  // The criteria are copied into the function, so printing still works once the selection object
  // is gone. Without a selection, whatever function was set before stays in place.
  if (Selection != nullptr)
    ChargerCodeMasque = [p = Selection->Parametres, m = Selection->MontantMinimal](TMasqueDocument& Masque) {
      ChargerCodeMasqueRelance(Masque, p, m);
    };
  const std::string dos = CodeDossierEnCours();
  // The button needs both rights, CTIM and CTIE, on the open dossier.
  BitBtnTiers->setEnabled(AutoriserFonctionDossier(CodeCollaborateur(), "CTIM", dos) && AutoriserFonctionDossier(CodeCollaborateur(), "CTIE", dos));
  const bool dossier = Reference == rrDossier;
  setWindowTitle(dossier ? "Gestion par fiches dossiers" : "Gestion par fiches tiers");
  LabelLigne2->setText(dossier ? "Il existe un problème au niveau de leurs informations tiers" : "Il existe un problème en gestion des tiers");
  LabelLegende->setVisible(dossier);
  StringGridCompte->setRowCount(static_cast<int>(Erreurs.size()));
  const QColor legende = palette().color(QPalette::Highlight);
  int r = 0;
  for (const TErreurRelance& e : Erreurs) {
    int c = 0;
    for (const std::string& t : {e.Compte, e.Intitule, e.Motif, std::string(e.DansTiers ? "Oui" : "Non")}) {
      auto* i = new QTableWidgetItem(QString::fromStdString(t));
      // The colour is used only for the dossier reference, the same case in which the legend
      // explaining it is visible.
      if (e.DansTiers && dossier) i->setBackground(legende), i->setForeground(Qt::white);
      StringGridCompte->setItem(r, c++, i);
    }
    ++r;
  }
  // Gives "&Tiers" a current row straight away; an empty list has none to select.
  if (r > 0) StringGridCompte->selectRow(0);
  FRapport.ProvenanceEdition = ProvenanceEdition;
  FRapport.FiltreErreurs = FiltreErreurs;
  FRapport.SLErreurs = Selection != nullptr ? Selection->SLErreurs : std::vector<std::string>();
  FRapport.DateDeb = DateDeb, FRapport.DateFin = DateFin;
}

void TFormErreurRelance::BitBtnTiersClick() {
  const int r = StringGridCompte->currentRow();
  // currentRow is -1 when no row is current.
  if (r < 0 || StringGridCompte->item(r, 0) == nullptr) {
    AfficherMessage("Veuillez sélectionner un compte en erreur", mtWarning, mbOKSeul);
    return;
  }
  const std::string compte = Trim(StringGridCompte->item(r, 0)->text().toStdString());
  const std::string libelle = StringGridCompte->item(r, 1) ? StringGridCompte->item(r, 1)->text().toStdString() : std::string();
  const std::string motif = StringGridCompte->item(r, 2) ? StringGridCompte->item(r, 2)->text().toStdString() : std::string();
  // rfind with position 0 matches only at the start of the reason, so the same words further on do
  // not count. The message informs; the card still opens.
  if (motif.rfind("Renseigné plusieurs fois", 0) == 0)
    AfficherMessage("Ce compte ne doit être paramétré que pour un seul tiers ", mtWarning, mbOKSeul);
  // The dossier's third parties for the TIERS reference, the firm's for the DOSSIER one.
  OuvrirTiersCompte(compte, libelle, -1, false, FReference == rrTiers);
  // The rows go only when a check is provided and confirms the account.
  if (!Reverifier || !Reverifier(compte)) return;
  // An account of two third parties has a row per name: all of them go.
  for (int i = StringGridCompte->rowCount() - 1; i >= 0; --i)
    if (StringGridCompte->item(i, 0) != nullptr && Trim(StringGridCompte->item(i, 0)->text().toStdString()) == compte)
      StringGridCompte->removeRow(i);
  // Nothing is left to warn about, so the run goes on as if the user had continued, without the
  // e-mail warning.
  if (StringGridCompte->rowCount() == 0)
    accept();
  else
    StringGridCompte->selectRow(0);
}

}  // namespace kel
