// The editions' selection windows' ranges and buttons (see FicheSelectionImmo.h).
#include "assets/editions/qt/FicheSelectionImmo.h"
#include "assets/editions/qt/OutilsEditionsQt.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>

#include "assets/database/DataModuleBDDImmo.h"
#include "assets/engine/U_UtilsImmo.h"
#include "data/KELBdd.h"
#include "data/U_KELQuery.h"
#include "data/U_KELTable.h"
#include "dossier/MasqueDocument.h"
#include "dossier/context/ContexteDossier.h"
#include "foundation/Conversions.h"
#include "foundation/KELFormater.h"
#include "foundation/KelMessageDlg.h"
#include "reports/ui/U_FicheBDDEdition.h"
#include "ui/qt/ChoixEnreg.h"
#include "ui/qt/KELFormes.h"
#include "accounting/qt/EditCompte.h"
#include "ui/qt/editeur/BarreMiseEnPage.h"

namespace kel {

using namespace editionsqt;

namespace {

// An account edit over the chart's fixed-asset accounts (class 2): existing accounts only, a drop-down list, no
// search by label.
QLineEdit* EditCompteImmo(QWidget* Parent, const char* Nom) {
  // Parent owns the widget, so the returned pointer must not be deleted by the caller.
  auto* e = new TEditCompte(Parent);
  e->setObjectName(Nom);
  e->SetCptExistant(true);
  e->SetAffListeDeroulante(true);
  e->SetRechercheParLib(false);
  // Compares the first character only: "2183" is kept, "4062" is dropped, and an empty code is
  // dropped without error.
  e->OnFilterRecordQueryCompte = [](TMemTable& T, bool& Accepter) {
    Accepter = T.FieldByName("CPT_CODE").AsString().compare(0, 1, "2") == 0;
  };
  return e;
}

// By row: the range kind of ActiverBornesSelection, the widgets' names, the choosers' titles.
struct TRang {
  // The kind is not the row number: row 0, the assets, has kind 2. Plage takes a row, Choisir
  // takes a kind.
  int32_t Genre;
  const char *Case, *Deb, *Fin, *TitreDeb, *TitreFin;
};
// The row order must match the widget arrays in ConstruirePlages and Plage and the caption arrays,
// all of which are indexed by the same number.
constexpr TRang Rangs[4] = {
    {2, "CheckBoxToutesImmos", "EditImmoDeb", "EditImmoFin", "Immobilisation début", "Immobilisation fin"},
    {3, "CheckBoxTousComptes", "EditCompteDeb", "EditCompteFin", "Compte début", "Compte fin"},
    {0, "CheckBoxTousRegs", "EditRegDeb", "EditRegFin", "Regroupement début", "Regroupement fin"},
    {1, "CheckBoxTousSecs", "EditSecDeb", "EditSecFin", "Section début", "Section fin"}};

}  // namespace

// Each initialiser follows the member order Debut, Fin, Case. TitresCapitalises is left out and
// stays false.
const TFicheSelectionImmo::TLibellesPlages TFicheSelectionImmo::LibellesPlages = {
    {"Immobilisation début", "Compte début", "Code reg. début", "Code sec. début"},
    {"Immobilisation fin", "Compte fin", "Code reg. fin", "Code sec. fin"},
    {"Toutes immobilisations", "Tous n° de PC Immo.", "Tous codes Reg.", "Tous codes Sec."}};
const TFicheSelectionImmo::TLibellesPlages TFicheSelectionImmo::LibellesPlagesPoint = {
    {"Immobilisation début.", "Compte début.", "Code reg. début.", "Code sec. début."},
    {"Immobilisation fin.", "Compte fin.", "Code reg. fin.", "Code sec. fin."},
    {"Toutes immobilisations", "Tous n° de PC Immo.", "Tous codes Reg.", "Tous codes Sec."}};

TFicheSelectionImmo::TFicheSelectionImmo(QWidget* Parent) : TFicheBDD(Parent) {}

TFicheSelectionImmo::~TFicheSelectionImmo() = default;

// Builds each row from three parallel tables: Rangs for names and kinds, L for captions, and the
// arrays below for the members to fill. It ticks the boxes but does not apply their effect, so
// InitialiserPlages has to run before the window is used.
void TFicheSelectionImmo::ConstruirePlages(QWidget* Parent, QGridLayout* G, const TLibellesPlages& L, bool CaseEnTete,
                                           const char* RequeteImmos) {
  FRequeteImmos = RequeteImmos;
  // These arrays hold the addresses of the members, not their values, so that the loop can store
  // the new widgets in them.
  QCheckBox** cases[4] = {&CheckBoxToutesImmos, &CheckBoxTousComptes, &CheckBoxTousRegs, &CheckBoxTousSecs};
  QLineEdit** edits[4][2] = {{&EditImmoDeb, &EditImmoFin}, {&EditCompteDeb, &EditCompteFin},
                             {&EditRegDeb, &EditRegFin}, {&EditSecDeb, &EditSecFin}};
  QToolButton** boutons[4][2] = {{&BoutonImmoDeb, &BoutonImmoFin}, {&BoutonCompteDeb, &BoutonCompteFin},
                                 {&BoutonRegDeb, &BoutonRegFin}, {&BoutonSecDeb, &BoutonSecFin}};
  for (int r = 0; r < 4; ++r) {
    const TRang& rang = Rangs[r];
    QCheckBox* c = *cases[r] = Case(Parent, rang.Case, L.Case[r], true);
    QLineEdit* e[2];
    QToolButton* b[2];
    for (int i = 0; i < 2; ++i) {
      const char* nom = i == 0 ? rang.Deb : rang.Fin;
      // The account row needs a TEditCompte, the type InitialiserPlages looks for later; the other
      // rows take a plain edit.
      e[i] = *edits[r][i] = r == 0   ? Edit(Parent, nom, 6, true)
                            : r == 1 ? EditCompteImmo(Parent, nom)
                                     : Edit(Parent, nom, 4, false);
      b[i] = *boutons[r][i] = Choix(Parent, (std::string("Bouton") + nom).c_str());
      std::string titre = i == 0 ? rang.TitreDeb : rang.TitreFin;
      if (L.TitresCapitalises) {
        // Replaces the last word only: "Immobilisation début" becomes "Immobilisation Début", and
        // "Section fin" becomes "Section Fin".
        const size_t blanc = titre.rfind(' ');
        const std::string mot = titre.substr(blanc + 1);
        titre = titre.substr(0, blanc + 1) + (mot == "début" ? "Début" : "Fin");
      }
      QLineEdit* edit = e[i];
      // Everything is captured by value because edit, r and titre are gone by the time the button
      // is clicked.
      connect(b[i], &QToolButton::clicked, this, [this, edit, r, titre] { Choisir(edit, Rangs[r].Genre, titre); });
    }
    // Both arrangements fill seven columns. With the box first it takes column 0 and the rest run
    // from 1 to 6; otherwise the rest run from 0 to 5 and the box takes 6.
    const int x = CaseEnTete ? 1 : 0;
    if (CaseEnTete) G->addWidget(c, r, 0);
    G->addWidget(new QLabel(QString::fromUtf8(L.Debut[r]), Parent), r, x);
    G->addWidget(e[0], r, x + 1), G->addWidget(b[0], r, x + 2);
    G->addWidget(new QLabel(QString::fromUtf8(L.Fin[r]), Parent), r, x + 3);
    G->addWidget(e[1], r, x + 4), G->addWidget(b[1], r, x + 5);
    if (!CaseEnTete) G->addWidget(c, r, 6);
    // Plage reads the box's new state itself, so only the row is passed.
    connect(c, &QCheckBox::clicked, this, [this, r] { Plage(r); });
  }
}

// Applies one box's state to its two edits and two choosers. Rang must be 0 to 3 and is not
// checked, and ConstruirePlages must have created the widgets.
void TFicheSelectionImmo::Plage(int Rang) {
  QCheckBox* cases[4] = {CheckBoxToutesImmos, CheckBoxTousComptes, CheckBoxTousRegs, CheckBoxTousSecs};
  QLineEdit* edits[4][2] = {{EditImmoDeb, EditImmoFin}, {EditCompteDeb, EditCompteFin}, {EditRegDeb, EditRegFin},
                            {EditSecDeb, EditSecFin}};
  QToolButton* boutons[4][2] = {{BoutonImmoDeb, BoutonImmoFin}, {BoutonCompteDeb, BoutonCompteFin},
                                {BoutonRegDeb, BoutonRegFin}, {BoutonSecDeb, BoutonSecFin}};
  TBorneQt e1(edits[Rang][0]), e2(edits[Rang][1]), b1(boutons[Rang][0]), b2(boutons[Rang][1]);
  ActiverBornesSelection(e1, e2, b1, b2, Rangs[Rang].Genre, cases[Rang]->isChecked());
}

void TFicheSelectionImmo::InitialiserPlages() {
  // The asset chooser reads the register again at its next opening: assets may have come or gone since.
  FImmosChoix.reset();
  // setChecked does not emit clicked, so the loop below has to call Plage for each row.
  for (QCheckBox* c : {CheckBoxToutesImmos, CheckBoxTousComptes, CheckBoxTousRegs, CheckBoxTousSecs}) c->setChecked(true);
  for (int r = 0; r < 4; ++r) Plage(r);
  // The members are declared as QLineEdit, hence the cast to reach the account edit's own setting.
  for (QLineEdit* e : {EditCompteDeb, EditCompteFin})
    if (auto* c = dynamic_cast<TEditCompte*>(e)) c->SetRechercheInc(TEditCompte::RechAutoCpt());
}

// Enables the widgets directly instead of calling Plage, which would apply the register's own
// bounds. The texts are set as received, even when empty.
void TFicheSelectionImmo::PoserBornesImmo(const std::string& Deb, const std::string& Fin) {
  CheckBoxToutesImmos->setChecked(false);
  // The element type is spelled out because the list mixes QLineEdit and QToolButton pointers,
  // from which none could be deduced.
  for (QWidget* w : std::initializer_list<QWidget*>{EditImmoDeb, EditImmoFin, BoutonImmoDeb, BoutonImmoFin})
    w->setEnabled(true);
  EditImmoDeb->setText(Q(Deb)), EditImmoFin->setText(Q(Fin));
}

// Picks the data set and key field for the kind, runs the chooser over it, then copies the key of
// the data set's current record into the edit.
void TFicheSelectionImmo::Choisir(QLineEdit* Edit, int32_t Genre, const std::string& Titre) {
  TDataModuleBDDImmo& m = DataModuleBDDImmo();
  TDataSource source;
  std::string champ;
  switch (Genre) {
    case 2:
      // Loaded at the first opening and reused until InitialiserPlages drops it, so the query runs
      // once per initialisation.
      if (!FImmosChoix) {
        FImmosChoix = std::make_unique<TMemTable>();
        std::unique_ptr<TKELQuery> q = KELBdd::CreerRequete("DB_D_IMMO", FRequeteImmos);
        FImmosChoix->LoadFromDataSet(*q, mtcpoStructure);
        // The window's query must supply IM_NUM and IM_LIB. IM_NPCI is optional, hence FindField:
        // the query of the 2035 window, for one, does not select it.
        FImmosChoix->FieldByName("IM_NUM").SetDisplayLabel("Numéro");
        FImmosChoix->FieldByName("IM_LIB").SetDisplayLabel("Libellé");
        if (TField* f = FImmosChoix->FindField("IM_NPCI")) f->SetDisplayLabel("Compte");
      }
      source.SetDataSet(FImmosChoix.get());
      champ = "IM_NUM";
      break;
    case 3: source.SetDataSet(&m.kbmMemTableCOMPTE_IMMO()), champ = "CPT_CODE"; break;
    case 0: source.SetDataSet(m.TableREGROUPEMENT_IMMO()), champ = "CODE_REG"; break;
    // Kind 1, the sections, arrives here. The spelling "Code_SEC" matters, since the column titles
    // below are chosen by a case-sensitive comparison with it.
    default: source.SetDataSet(m.TableSECTION()), champ = "Code_SEC"; break;
  }
  TChoixEnreg choix;
  choix.DataSource = &source;
  choix.Titre = Titre;
  choix.ChampRech = champ;
  // The asset list and the accounts carry their labels; the groupings and sections get theirs here.
  if (champ == "CODE_REG") choix.TitresColonnes = {{"CODE_REG", "Code regroupement"}, {"LIB_REG", "Libellé"}};
  if (champ == "Code_SEC") choix.TitresColonnes = {{"CODE_SEC", "Code section"}, {"LIB_SEC", "Libellé"}};
  // Takes the first column's title when there is one, such as "Code section"; assets and accounts
  // have none and get "Numéro".
  choix.NomChamp = choix.TitresColonnes.empty() ? "Numéro" : choix.TitresColonnes.front().second;
  // When Executer returns false the edit keeps its text.
  if (!choix.Executer()) return;
  Edit->setText(Q(source.DataSet()->FieldByName(champ).AsString()));
}

// The edits are read even when their box is ticked, so a bound means something only beside its
// flag. No other member is written, which lets a caller set dates before or after.
void TFicheSelectionImmo::LirePlages(TSelectionListeImmos& s) const {
  s.ToutesImmos = CheckBoxToutesImmos->isChecked();
  s.ImmoDeb = Trim(S(EditImmoDeb->text())), s.ImmoFin = Trim(S(EditImmoFin->text()));
  s.TousComptes = CheckBoxTousComptes->isChecked();
  s.CompteDeb = Trim(S(EditCompteDeb->text())), s.CompteFin = Trim(S(EditCompteFin->text()));
  s.TousRegroupements = CheckBoxTousRegs->isChecked();
  s.RegDeb = Trim(S(EditRegDeb->text())), s.RegFin = Trim(S(EditRegFin->text()));
  s.TousSections = CheckBoxTousSecs->isChecked();
  s.SecDeb = Trim(S(EditSecDeb->text())), s.SecFin = Trim(S(EditSecFin->text()));
}

void TFicheSelectionImmo::AjouterBornesMasque(TMasqueDocument& M, const QLineEdit* DateDeb, const QLineEdit* DateFin) const {
  const TMasquesImmo& b = DataModuleBDDImmo().MasquesImmo();
  // For an edit that must exist: blanks alone count as empty and give the register's bound.
  const auto valeur = [](const QLineEdit* Ed, const std::string& Borne) {
    const std::string t = Trim(S(Ed->text()));
    return t.empty() ? Borne : t;
  };
  // Accepts a null edit. A date mask left blank, such as "  /  /    ", holds only spaces and
  // slashes and gives the register's bound, while "01/03/2024" is passed on as typed.
  const auto date = [](const QLineEdit* Ed, const std::string& Borne) {
    if (Ed == nullptr) return Borne;
    const std::string t = Trim(S(Ed->text()));
    return t.find_first_not_of(" /") == std::string::npos ? Borne : S(Ed->text());
  };
  // With "000010" as the first asset and nothing as the last, IMMO_DEB is "000010" and IMMO_FIN is
  // the register's highest number.
  M.AjouterCodeValeur("IMMO_DEB", valeur(EditImmoDeb, b.NumMin));
  M.AjouterCodeValeur("IMMO_FIN", valeur(EditImmoFin, b.NumMax));
  M.AjouterCodeValeur("CPT_DEB", valeur(EditCompteDeb, b.NpciMin));
  M.AjouterCodeValeur("CPT_FIN", valeur(EditCompteFin, b.NpciMax));
  M.AjouterCodeValeur("SEC_DEB", valeur(EditSecDeb, b.SecMin));
  M.AjouterCodeValeur("SEC_FIN", valeur(EditSecFin, b.SecMax));
  M.AjouterCodeValeur("REG_DEB", valeur(EditRegDeb, b.RegMin));
  M.AjouterCodeValeur("REG_FIN", valeur(EditRegFin, b.RegMax));
  M.AjouterCodeValeur("ACQUI_DEB", date(DateDeb, b.DateMin));
  M.AjouterCodeValeur("ACQUI_FIN", date(DateFin, b.DateMax));
}

// Fin must arrive already formatted as text, whereas the start date is formatted here. The codes
// go into the caller's mask, which is modified, and they must be there before NomDocument reads
// it.
std::string TFicheSelectionImmo::NomDocumentEdition(TMasqueDocument& M, const std::string& Fin, const QLineEdit* DateDeb,
                                                   const QLineEdit* DateFin, const char* Code, const std::string& Defaut) const {
  M.AjouterCodeValeur("DATE_DEB", KELFormater::Date(DebutExercice()));
  M.AjouterCodeValeur("DATE_FIN", Fin);
  AjouterBornesMasque(M, DateDeb, DateFin);
  return ContexteEdition().NomDocument(M, Code, Defaut);
}

// Returning false lets a check refuse in a single return statement. In silent mode the window is
// left as it is, so a caller can test without closing it.
bool TFicheSelectionImmo::Refuser(bool Messages, const char* Message, TMsgDlgType Type) {
  if (Messages) {
    KelMessageDlg::Afficher(Message, Type, mbOKSeul);
    done(mrCancel);
  }
  return false;
}

// Disposals are tested first: a register with neither assets nor disposals gets the information
// message about disposals, not the warning about assets.
bool TFicheSelectionImmo::RegistreEditable(bool Messages) {
  if (KELBdd::CompterNbEnregTable(*DataModuleBDDImmo().TableCESSIONS()) == 0)
    return Refuser(Messages, "Aucune sortie n'est enregistrée !\r\nImpossible d'éditer.", mtInformation);
  if (DataModuleBDDImmo().NBImmo() == 0)
    return Refuser(Messages, "Aucune immobilisation n'est enregistrée !\r\nImpossible d'éditer");
  return true;
}

// The three references are assigned here, so call this before ConnecterBoutons. The returned row
// has no parent until the caller adds it to a layout.
QHBoxLayout* TFicheSelectionImmo::ConstruireBoutons(QPushButton*& Apercu, QPushButton*& Fermer, TBoutonImprimer*& Imprimer) {
  Apercu = new QPushButton(QString::fromUtf8("&Aperçu"), this);
  Apercu->setObjectName("BitBtnApercu");
  Apercu->setDefault(true);
  Fermer = new QPushButton("&Fermer", this);
  Fermer->setObjectName("BitBtnFermer");
  Imprimer = new TBoutonImprimer(this);
  Imprimer->setObjectName("BoutonImprimer");
  auto* boutons = new QHBoxLayout;
  boutons->addStretch(), boutons->addWidget(Apercu), boutons->addWidget(Imprimer), boutons->addWidget(Fermer);
  return boutons;
}

void TFicheSelectionImmo::ConnecterBoutons(QPushButton* Apercu, TBoutonImprimer* Imprimer,
                                           std::function<bool(TDestinationImpression)> Lancer,
                                           std::function<TQuickRep*()> Rapport) {
  // The result is dropped because Lancer opens the preview itself. The slot keeps its own copy of
  // Lancer, as the parameter ends with this call.
  connect(Apercu, &QPushButton::clicked, this, [Lancer] { ExecuterAction([&Lancer] { Lancer(diPrevu); }); });
  Imprimer->OnClick = [Lancer, Rapport](TBoutonImprimer& B) {
    // Cleared first, so that a refusal or an error leaves no report from an earlier click to be
    // printed.
    B.QuickReport = nullptr;
    ExecuterAction([&] {
      // Rapport is asked only after a successful launch, when the chosen statement has been
      // prepared.
      if (Lancer(diImprimante)) B.QuickReport = Rapport();
    });
  };
}

}  // namespace kel
