// The member detail window (see F_DetailSocMembre.h).
#include "yearend/corporatetax/qt/F_DetailSocMembre.h"

#include <QFormLayout>
#include <QGroupBox>
#include <QRadioButton>
#include <QHBoxLayout>
#include <QVBoxLayout>

#include <memory>
#include <vector>

#include "data/KELBdd.h"
#include "data/TTransactionEcriture.h"
#include "data/U_KELQuery.h"
#include "foundation/Conversions.h"
#include "foundation/Format.h"
#include "foundation/KELChaine.h"
#include "foundation/KELValSQL.h"
#include "foundation/KelMessageDlg.h"
#include "foundation/log/EGestion.h"

namespace kel {

namespace {

enum TNature { nTexte, nMontant, nEntier, nChoix, nDate };

struct TChampDetail {
  const char* Colonne;
  const char* Libelle;
  TNature Nature;
  bool Identite;  // typed for an entered member only
};

struct TPageDetail {
  const char* Titre;
  std::vector<TChampDetail> Champs;
};

const std::vector<TPageDetail>& Pages() {
  static const std::vector<TPageDetail> pages = {
      {"Signalétique",
       {{"DOS_RS", "Raison sociale", nTexte, true},
        {"DOS_SIREN", "SIREN", nTexte, true},
        {"DOS_NIC", "NIC", nTexte, true},
        {"LSM_DEB_EX", "Début exercice", nDate, true},
        {"LSM_FIN_EX", "Fin exercice", nDate, true},
        {"LSM_FORM_JURIDIQUE", "Forme juridique", nTexte, true},
        {"LSM_NUM_VOIE", "Numéro", nTexte, true},
        {"LSM_NAT_VOIE", "Nature de la voie", nTexte, true},
        {"LSM_HAMEAU", "Hameau, lieu-dit...", nTexte, true},
        {"LSM_CPLT", "Complément", nTexte, true},
        {"LSM_POSTAL", "Code postal", nTexte, true},
        {"LSM_BUREAU", "Bureau distributeur", nTexte, true}}},
      {"Adresse (suite)",
       {{"LSM_NUM_VOIE_SIEGE", "Numéro", nTexte, false},
        {"LSM_NAT_VOIE_SIEGE", "Nature de la voie", nTexte, false},
        {"LSM_HAMEAU_SIEGE", "Hameau, lieu-dit...", nTexte, false},
        {"LSM_CPLT_SIEGE", "Complément", nTexte, false},
        {"LSM_POSTAL_SIEGE", "Code postal", nTexte, false},
        {"LSM_BUREAU_SIEGE", "Bureau distributeur", nTexte, false}}},
      {"2029 B",
       {{"LSM_TX_DET_DIR_2029B", "Directe ", nMontant, false},
        {"LSM_TX_DET_IND_2029B", "Indirecte ", nMontant, false},
        {"LSM_2029B_INFOS_SOC", "Informations société ", nChoix, false}}},
      {"2029 BBis",
       {{"LSM_TX_DET_DIR_2029BBIS", "Directe ", nMontant, false},
        {"LSM_TX_DET_IND_2029BBIS", "Indirecte ", nMontant, false},
        {"LSM_2029BBIS_INFOS_SOC", "Informations société ", nChoix, false},
        {"LSM_IMP_ETR_2029BBIS", "Impôt étranger équivalent à IS auquel la société est soumise ", nMontant, false}}},
      {"2058 CG",
       {{"LSM_VENTIL1_2058CG", "Reportables", nMontant, false},
        {"LSM_VENTIL2_2058CG", "Non reportables/restituables", nMontant, false},
        {"LSM_VENTIL3_2058CG", "Non reportables/non restituables", nMontant, false},
        {"LSM_CREANCES_CEDEES_2058CG", "Cédées à la mère", nMontant, false},
        {"LSM_CREANCES_UTILISEES_2058CG", "Utilisées par la mère", nMontant, false}}},
      {"2058 SG",
       {{"LSM_IMMO_ALLOUEES_2058SG", "Subventions indirectes allouées", nMontant, false},
        {"LSM_IMMO_RECUES_2058SG", "Subventions indirectes reçues", nMontant, false},
        {"LSM_SUB_CREA_DED_2058SG", "Allouées déductibles", nMontant, false},
        {"LSM_SUB_CREA_NON_DED_2058SG", "Allouées non déductibles", nMontant, false},
        {"LSM_SUB_CREA_RECUS_2058SG", "Reçues", nMontant, false},
        {"LSM_IMMO_ALLOUEES_ANT_2058SG", "Exercices antérieurs : subventions indirectes allouées", nMontant, false},
        {"LSM_IMMO_RECUES_ANT_2058SG", "Exercices antérieurs : subventions indirectes reçues", nMontant, false},
        {"LSM_SUB_CREA_DED_ANT_2058SG", "Exercices antérieurs : allouées déductibles", nMontant, false},
        {"LSM_SUB_CREA_NON_DED_ANT_2058SG", "Exercices antérieurs : allouées non déductibles", nMontant, false},
        {"LSM_SUB_CREA_RECUS_ANT_2058SG", "Exercices antérieurs : reçues", nMontant, false}}},
      {"2058 TS",
       {{"LSM_BENEFICE_2058TS", "Bénéfice", nMontant, false},
        {"LSM_DEFICIT_2058TS", "Déficit", nMontant, false},
        {"LSM_PM_VALUES_0_8_2058TS", "à 0%", nMontant, false},
        {"LSM_PM_VALUES_2058TS", "à 15%", nMontant, false},
        {"LSM_PM_VALUES_165_2058TS", "à 19%", nMontant, false},
        {"LSM_PM_VALUES_AUTRES_165_2058TS", "Autres à 19%", nMontant, false}}},
      {"2058 RG", {{"LSM_CA_2058RG", "Chiffre d'affaires", nMontant, false}}},
      {"2059 E", {{"LSM_CA_2059E", "Chiffre d'affaires CVAE", nMontant, false}}},
  };
  return pages;
}

std::string Lit(const std::string& T) { return KELValSQLJet::Instance().Texte(T); }

}  // namespace

TFormDetailSocMembre::TFormDetailSocMembre(TGestSocMembres& Groupe, QWidget* Parent) : TFicheBDD(Parent), FGroupe(Groupe) {
  setObjectName("FormDetailSocMembre");
  resize(640, 420);
  Onglets = new QTabWidget(this);
  Onglets->setObjectName("PageControl");
  for (const TPageDetail& p : Pages()) {
    // Owned by the form: a tab left out is never added to the tab control.
    auto* page = new QWidget(this);
    page->hide();
    auto* f = new QFormLayout(page);
    for (const TChampDetail& c : p.Champs) {
      if (c.Nature == nChoix) {
        auto* boite = new QGroupBox(QString::fromUtf8(c.Libelle), page);
        auto* lb = new QVBoxLayout(boite);
        auto* groupe = new QButtonGroup(boite);
        int i = 0;
        for (const char* l : {"Non concernée", "Société Intermédiaire", "Entité mère non résidente", "Société étrangère "}) {
          auto* r = new QRadioButton(QString::fromUtf8(l), boite);
          lb->addWidget(r);
          groupe->addButton(r, i++);
        }
        f->addRow(boite);
        Choix[c.Colonne] = groupe;
        continue;
      }
      auto* e = new QLineEdit(page);
      e->setObjectName(QString("DBEdit") + c.Colonne);
      f->addRow(QString::fromUtf8(c.Libelle), e);
      Champs[c.Colonne] = e;
    }
    FPages[p.Titre] = page;
  }
  BtnFermer = new QPushButton("&Fermer", this);
  BtnFermer->setObjectName("BtnFermer");
  BtnFermer->setAutoDefault(false);
  connect(BtnFermer, &QPushButton::clicked, this, [this] { done(mrCancel); });
  OnCloseQuery = [this](TKELFormAbstraite&, bool& CanClose) { Fermeture(CanClose); };
  auto* l = new QVBoxLayout(this);
  l->addWidget(Onglets);
  l->addWidget(BtnFermer, 0, Qt::AlignRight);
  ApresCreation();
}

int TFormDetailSocMembre::Onglet(const std::string& Titre) const {
  const auto p = FPages.find(Titre);
  return p == FPages.end() ? -1 : Onglets->indexOf(p->second);
}

void TFormDetailSocMembre::AfficherFeuille(TAffichage TypeAffichage, int32_t Code, bool GestionCVAESeulement, const std::string& RS) {
  std::unique_ptr<TKELQuery> q = KELBdd::CreerRequete("DB_D_COMPTA", Format("SELECT * FROM LISTE_SOCIETE_MEMBRE WHERE LSM_CODE = %d", Code));
  if (q->Eof()) throw EGestion("Le code membre est introuvable !");
  FCode = Code;
  std::string titre = TypeAffichage == tAjout ? "Ajout d'une société" : "Modification de la société ";
  if (!RS.empty()) titre += "\"" + RS + "\"";
  setWindowTitle(QString::fromStdString(titre));
  FSaisi = q->FieldByName("DOS_CODE").AsString() == CodeMembreSaisi;
  const auto b = [&q](const char* Champ) { return !q->FieldByName(Champ).IsNull() && q->FieldByName(Champ).AsBoolean(); };
  const bool cessee = b("LSM_CESSEE_MEMBRE"), np1 = b("LSM_PREM_EX_NP1");
  const bool tri = q->FieldByName("LSM_TRI").AsString() == "Z";
  q.reset();
  // The tabs by the member's marks.
  Onglets->clear();
  for (auto& [titre, page] : FPages) {
    page->setParent(this);
    page->hide();
  }
  const auto montrer = [this](const char* Titre, bool Visible) {
    if (Visible) Onglets->addTab(FPages[Titre], QString::fromUtf8(Titre));
  };
  if (GestionCVAESeulement) {
    montrer("Signalétique", true);
    montrer("2059 E", true);
  } else {
    montrer("Signalétique", true);
    montrer("Adresse (suite)", true);
    montrer("2029 B", !np1);
    montrer("2029 BBis", !cessee);
    montrer("2058 CG", !cessee && !np1);
    montrer("2058 SG", !cessee && !np1);
    montrer("2058 TS", !np1);
    montrer("2058 RG", !np1);
    montrer("2059 E", FSaisi);
  }
  for (const TPageDetail& p : Pages())
    for (const TChampDetail& c : p.Champs)
      if (c.Nature != nChoix) Champs[c.Colonne]->setReadOnly(c.Identite && !FSaisi);
  // The exercise dates are typed for the members whose statements are typed, never in the CVAE window.
  for (const char* c : {"LSM_DEB_EX", "LSM_FIN_EX"})
    if (auto* f = qobject_cast<QFormLayout*>(Champs[c]->parentWidget()->layout())) f->setRowVisible(Champs[c], !GestionCVAESeulement && tri && !np1);
  // Earlier exercises of the 2058-SG are shown on the forms up to 2020 only.
  for (const char* c : {"LSM_IMMO_ALLOUEES_ANT_2058SG", "LSM_IMMO_RECUES_ANT_2058SG", "LSM_SUB_CREA_DED_ANT_2058SG",
                        "LSM_SUB_CREA_NON_DED_ANT_2058SG", "LSM_SUB_CREA_RECUS_ANT_2058SG"})
    Champs[c]->setEnabled(FGroupe.FMillesimeGroupe <= 2020);
  Charger();
  ExecuterModal(*this);
}

void TFormDetailSocMembre::Charger() {
  std::unique_ptr<TKELQuery> q = KELBdd::CreerRequete("DB_D_COMPTA", Format("SELECT * FROM LISTE_SOCIETE_MEMBRE WHERE LSM_CODE = %d", FCode));
  FInitial.clear();
  for (const TPageDetail& p : Pages())
    for (const TChampDetail& c : p.Champs) {
      const TField& f = q->FieldByName(c.Colonne);
      std::string texte;
      if (c.Nature == nChoix) {
        // A value out of the four (or none) checks no button and is kept as it is until one is chosen.
        QButtonGroup* g = Choix[c.Colonne];
        g->setExclusive(false);
        for (QAbstractButton* r : g->buttons()) r->setChecked(false);
        g->setExclusive(true);
        if (!f.IsNull() && g->button(f.AsInteger()) != nullptr) g->button(f.AsInteger())->setChecked(true);
        FInitial[c.Colonne] = f.IsNull() ? std::string() : std::to_string(f.AsInteger());
        continue;
      }
      if (!f.IsNull() && c.Nature == nDate) texte = DateToStr(f.AsDateTime());
      else if (!f.IsNull()) texte = c.Nature == nTexte ? f.AsString() : c.Nature == nEntier ? std::to_string(f.AsInteger()) : CurrToStr(f.AsCurrency());
      Champs[c.Colonne]->setText(QString::fromStdString(texte));
      FInitial[c.Colonne] = texte;
    }
}

bool TFormDetailSocMembre::Enregistrer() {
  const auto texte = [this](const char* Colonne) { return Champs[Colonne]->text().toStdString(); };
  if (FSaisi) {
    static const std::pair<const char*, const char*> obligatoires[] = {{"DOS_RS", "Vous devez renseigner une raison sociale."},
                                                                       {"DOS_SIREN", "Vous devez renseigner un code SIREN."},
                                                                       {"DOS_NIC", "Vous devez renseigner un code NIC."}};
    for (const auto& [colonne, message] : obligatoires)
      if (Trim(texte(colonne)).empty()) {
        KelMessageDlg::Afficher(message, mtInformation, mbOKSeul);
        Onglets->setCurrentIndex(0);
        Champs[colonne]->setFocus();
        return false;
      }
  }
  if (!FSaisi) {
    // A dossier member: its principal establishment differs from its integration address, and its identity is
    // complete.
    std::unique_ptr<TKELQuery> q =
        KELBdd::CreerRequete("DB_D_COMPTA", Format("SELECT DOS_CODE, LSM_PAYS, LSM_PAYS_SIEGE FROM LISTE_SOCIETE_MEMBRE WHERE LSM_CODE = %d", FCode));
    const std::string dossier = q->Eof() ? std::string() : q->FieldByName("DOS_CODE").AsString();
    const std::string siege = texte("LSM_CPLT_SIEGE") + texte("LSM_POSTAL_SIEGE") + (q->Eof() ? "" : q->FieldByName("LSM_PAYS_SIEGE").AsString()) +
                              texte("LSM_NUM_VOIE_SIEGE") + texte("LSM_NAT_VOIE_SIEGE") + texte("LSM_HAMEAU_SIEGE") + texte("LSM_BUREAU_SIEGE");
    const std::string integration = texte("LSM_CPLT") + texte("LSM_POSTAL") + (q->Eof() ? "" : q->FieldByName("LSM_PAYS").AsString()) +
                                    texte("LSM_NUM_VOIE") + texte("LSM_NAT_VOIE") + texte("LSM_HAMEAU") + texte("LSM_BUREAU");
    q.reset();
    if (!Trim(siege).empty() && siege == integration) {
      KelMessageDlg::Afficher(Format("Dossier \"%s\" : L'adresse de l'établissement principal (fiche dossier, onglet signalétique) doit être "
                                     "différente de l'adresse d'intégration fiscale (listes des sociétés membres, onglet adresse suite)",
                                     dossier),
                              mtWarning, mbOKSeul);
      return false;
    }
    // The identity comes from the dossier's card and cannot be typed here: what is missing is said, and the
    // figures typed are kept rather than holding the window open for a field it does not offer.
    std::string message;
    if (Trim(texte("DOS_RS")).empty()) message = Format("Dossier \"%s\" : La raison sociale doit être renseignée", dossier);
    else if (Trim(texte("DOS_SIREN")).empty()) message = Format("Dossier \"%s\" : Le N° SIREN doit être renseigné", dossier);
    else if (Trim(texte("DOS_NIC")).empty()) message = Format("Dossier \"%s\" : Le code NIC doit être renseigné", dossier);
    if (!message.empty()) KelMessageDlg::Afficher(message, mtWarning, mbOKSeul);
  }
  std::string affectations;
  bool change = false;
  for (const TPageDetail& p : Pages())
    for (const TChampDetail& c : p.Champs) {
      if (c.Nature == nChoix) {
        const int id = Choix[c.Colonne]->checkedId();
        const std::string t = id >= 0 ? std::to_string(id) : FInitial[c.Colonne];
        change = change || t != FInitial[c.Colonne];
        affectations += (affectations.empty() ? "" : ", ") + std::string(c.Colonne) + " = " + (t.empty() ? std::string("0") : t);
        continue;
      }
      const std::string t = texte(c.Colonne);
      change = change || t != FInitial[c.Colonne];
      std::string valeur;
      if (c.Nature == nTexte) {
        valeur = Lit(t);
      } else if (c.Nature == nDate) {
        // A date left empty stays unknown.
        TDateTime d = 0;
        if (Trim(t).empty()) {
          valeur = "NULL";
        } else if (!TryStrToDate(Trim(t), d)) {
          KelMessageDlg::Afficher(Format("\"%s\" n'est pas une date valide.", t), mtInformation, mbOKSeul);
          Onglets->setCurrentIndex(0);
          Champs[c.Colonne]->setFocus();
          return false;
        } else {
          valeur = KELValSQLJet::Instance().LaDate(d);
        }
      } else {
        // An amount never typed is stored as 0; "." is the decimal separator as much as ",".
        Currency m;
        std::string saisie = Trim(t);
        for (char& ch : saisie)
          if (ch == '.') ch = ',';
        if (!saisie.empty() && !TryStrToCurr(saisie, m)) {
          KelMessageDlg::Afficher(Format("\"%s\" n'est pas un montant valide.", t), mtInformation, mbOKSeul);
          Champs[c.Colonne]->setFocus();
          return false;
        }
        valeur = c.Nature == nEntier ? std::to_string(static_cast<int64_t>(m.EnDouble())) : KELValSQL::Monnaie(m);
      }
      affectations += (affectations.empty() ? "" : ", ") + std::string(c.Colonne) + " = " + valeur;
    }
  KELBdd::ExecuterSQL("DB_D_COMPTA", Format("UPDATE LISTE_SOCIETE_MEMBRE SET %s WHERE LSM_CODE = %d", affectations, FCode));
  if (change) FGroupe.FModeModif = true;
  Charger();
  return true;
}

void TFormDetailSocMembre::Fermeture(bool& CanClose) {
  const auto vide = [this](const char* Colonne) { return Trim(Champs[Colonne]->text().toStdString()).empty(); };
  if (!FSaisi && vide("DOS_RS") && vide("DOS_SIREN") && vide("DOS_NIC")) {
    if (KelMessageDlg::Afficher("Attention, certaines informations obligatoires de l'onglet signalétique sont absentes.\r\nSi vous fermez "
                                "cette fiche en l'état, toutes les informations saisies seront perdues !\r\nConfirmez-vous la fermeture "
                                "de cette fiche ?",
                                mtConfirmation, mbYesNo) != mrYes) {
      Onglets->setCurrentIndex(0);
      Champs["DOS_RS"]->setFocus();
      CanClose = false;
      return;
    }
    TTransactionEcriture transaction(KELBdd::ObtenirBase("DB_D_COMPTA"));
    KELBdd::ExecuterSQL("DB_D_COMPTA", Format("DELETE FROM DETAIL_SOC_MEMBRE WHERE LSM_CODE = %d", FCode));
    KELBdd::ExecuterSQL("DB_D_COMPTA", Format("DELETE FROM LISTE_SOCIETE_MEMBRE WHERE LSM_CODE = %d", FCode));
    transaction.Valider();
    FGroupe.FModeModif = true;
    return;
  }
  CanClose = Enregistrer();
}

}  // namespace kel
