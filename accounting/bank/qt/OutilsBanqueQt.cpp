// The bank chooser of the bank-statement windows (see OutilsBanqueQt.h).
#include "accounting/bank/qt/OutilsBanqueQt.h"

#include <QFileDialog>

#include <filesystem>

#include "accounting/bank/ImportsReleve.h"
#include "data/KELBdd.h"
#include "data/U_KELQuery.h"
#include "dossier/context/ContexteDossier.h"
#include "foundation/KelMessageDlg.h"
#include "ui/qt/ChoixEnreg.h"
#include "ui/qt/ChoixEnregListe.h"

namespace kel {

// The code is read from the row the chooser leaves the query on, so the query must stay open until
// then. BqeCode is written only on success; a cancelled choice leaves the caller's value as it
// was.
bool ChoisirBanqueDossier(int32_t& BqeCode) {
  auto q = KELBdd::CreerRequete("DB_C_COMMUN",
                                "SELECT BQE_CODE, JNL_CODE, BQE_LIB FROM BANQUE WHERE (CAB_CODE = :CAB) AND (DOS_CODE = :DOS) "
                                "ORDER BY JNL_CODE",
                                false);
  q->ParamByName("CAB").SetAsString(CodeCabinetEnCours());
  q->ParamByName("DOS").SetAsString(CodeDossierEnCours());
  q->Open();
  // The emptiness test comes after the chooser, so even an accepted window gives false when the
  // dossier has no bank, and no field is read without a row.
  if (!ChoisirEnregListe(*q, {.Titre = "Sélection d'une banque", .NomChamp = "Code journal", .Champ = "JNL_CODE",
                              .Majuscule = ecUpperCase, .Titres = {{"BQE_CODE", "Code banque"}, {"BQE_LIB", "Banque"}}}) ||
      q->IsEmpty())
    return false;
  BqeCode = q->FieldByName("BQE_CODE").AsInteger();
  return true;
}

void ChoixFichierEtBanque(QWidget* Fenetre, QLineEdit*& Chemin, QPushButton*& BoutonChemin, QLabel*& Banque,
                          QPushButton*& BoutonBanque, std::function<QString()> Filtre,
                          std::function<void(int32_t)> Choisir) {
  Chemin = new QLineEdit(Fenetre);
  BoutonChemin = new QPushButton("...", Fenetre);
  Banque = new QLabel(Fenetre);
  BoutonBanque = new QPushButton("...", Fenetre);
  // The click handler outlives this call, so it captures a copy of the pointer, not the reference
  // parameter Chemin.
  QLineEdit* chemin = Chemin;
  // Filtre is called at each click, so the filter can follow the window's current state. A
  // cancelled dialog returns an empty name and the path already typed stays.
  QObject::connect(BoutonChemin, &QPushButton::clicked, Fenetre, [Fenetre, chemin, Filtre] {
    const QString f = QFileDialog::getOpenFileName(Fenetre, Fenetre->windowTitle(), chemin->text(), Filtre());
    if (!f.isEmpty()) chemin->setText(f);
  });
  QObject::connect(BoutonBanque, &QPushButton::clicked, Fenetre, [Choisir] {
    int32_t banque = 0;
    if (ChoisirBanqueDossier(banque)) Choisir(banque);
  });
}

bool LireBanqueReleve(TKELQuery& Requete, TBanqueReleve& Banque, QLabel& Libelle) {
  Requete.Open();
  Requete.First();
  if (Requete.Eof()) return false;
  // The values are matched by position, so their order must follow that of TBanqueReleve.
  Banque = {Requete.FieldByName("BQE_ETAB").AsString(),  Requete.FieldByName("BQE_GUICHET").AsString(),
            Requete.FieldByName("BQE_CPT").AsString(),   Requete.FieldByName("BQE_IBAN").AsString(),
            Requete.FieldByName("BQE_SWIFT").AsString(), Requete.FieldByName("JNL_CODE").AsString()};
  Libelle.setText(QString::fromStdString(Requete.FieldByName("BQE_LIB").AsString()));
  return true;
}

bool FichierAImporter(const std::string& Chemin, QWidget* Bouton) {
  std::error_code e;
  // With the error code argument, a path that can't be examined gives false instead of throwing; a
  // folder is refused too.
  if (!Chemin.empty() && std::filesystem::is_regular_file(Chemin, e)) return true;
  AfficherMessage("Aucun fichier à importer renseigné !", mtWarning, mbOKSeul);
  Bouton->setFocus();
  return false;
}

}  // namespace kel
