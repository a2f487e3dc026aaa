// The accounts a reminder run will not remind (see F_ErreursRelance.h).
#include "accounting/ledgers/reminders/qt/F_ErreursRelance.h"

#include <QHBoxLayout>
#include <QHeaderView>
#include <QVBoxLayout>

#include "foundation/KelMessageDlg.h"
#include "reports/ui/U_FicheBDDEdition.h"

namespace kel {

TFormErreurRelance::TFormErreurRelance(QWidget* Parent) : QDialog(Parent) {
  setObjectName("FormErreurRelance");
  Apercu = [this](TQuickRep& Rapport) {
    TFicheBDDEdition edition(this);
    edition.FctCode = "CERE";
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
  StringGridCompte->setColumnHidden(3, true);
  LabelLegende = new QLabel("Comptes dont les informations sont gérées dans la liste des tiers");
  BitBtnImprimer = new QPushButton("&Imprimer");
  BitBtnContinuer = new QPushButton("&Continuer");
  BitBtnContinuer->setDefault(true);
  BitBtnFermer = new QPushButton("&Fermer");
  connect(BitBtnImprimer, &QPushButton::clicked, this, [this] { Apercu(FRapport.QuickRep()); });
  connect(BitBtnContinuer, &QPushButton::clicked, this, [this] {
    if (!FProvenanceEdition && StringGridCompte->rowCount() > 0)
      AfficherMessage("Seuls les comptes dont l'adresse e-mail a été renseignée recevront un mail. ", mtWarning, mbOKSeul);
    accept();
  });
  connect(BitBtnFermer, &QPushButton::clicked, this, &QDialog::reject);
  auto* boutons = new QHBoxLayout;
  boutons->addWidget(LabelLegende), boutons->addStretch();
  for (QPushButton* b : {BitBtnImprimer, BitBtnContinuer, BitBtnFermer}) boutons->addWidget(b);
  auto* page = new QVBoxLayout(this);
  page->addWidget(LabelLigne1), page->addWidget(LabelLigne2), page->addWidget(StringGridCompte, 1), page->addLayout(boutons);
  resize(620, 360);
}

void TFormErreurRelance::Remplir(const std::vector<TErreurRelance>& Erreurs, bool ProvenanceEdition, TReferenceRelance Reference,
                                 const TSelectionRelance* Selection, const std::string& FiltreErreurs, TDateTime DateDeb,
                                 TDateTime DateFin) {
  FProvenanceEdition = ProvenanceEdition;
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
      if (e.DansTiers && dossier) i->setBackground(legende), i->setForeground(Qt::white);
      StringGridCompte->setItem(r, c++, i);
    }
    ++r;
  }
  if (r > 0) StringGridCompte->selectRow(0);
  FRapport.ProvenanceEdition = ProvenanceEdition;
  FRapport.FiltreErreurs = FiltreErreurs;
  FRapport.SLErreurs = Selection != nullptr ? Selection->SLErreurs : std::vector<std::string>();
  FRapport.DateDeb = DateDeb, FRapport.DateFin = DateFin;
}

}  // namespace kel
