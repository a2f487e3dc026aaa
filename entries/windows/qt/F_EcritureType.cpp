// The standard entries and entry masks (see F_EcritureType.h).
#include "entries/windows/qt/F_EcritureType.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QVBoxLayout>

#include "data/KELBdd.h"
#include "data/U_KELQuery.h"
#include "dossier/CopieWebDossier.h"
#include "dossier/DataModuleBDDCompta.h"
#include "dossier/DroitsCollaborateur.h"
#include "dossier/U_UtilsGestion.h"
#include "dossier/UtilitairesSaisie.h"
#include "dossier/context/ParametresDossier.h"
#include "foundation/KELChaine.h"
#include "foundation/KelMessageDlg.h"
#include "foundation/log/EGestion.h"
#include "entries/windows/qt/OutilsFenetresQt.h"
#include "ui/qt/ChoixEnreg.h"

namespace kel {

using fenetresqt::Bouton;
using fenetresqt::Executer;

namespace {

// Accounts and VAT codes chosen from a list: the row chosen, or nothing.
std::string Choisir(const std::string& Requete, const char* Champ, const std::string& Depart, const TTitresColonnes& Titres) {
  const std::unique_ptr<TKELQuery> q = ChoisirLigneRequete(
      "DB_D_COMPTA", Requete, Champ, {.NomChamp = Titres.front().second, .Majuscule = ecUpperCase, .Depart = Depart, .Titres = Titres});
  return q ? q->FieldByName(Champ).AsString() : std::string();
}

}  // namespace

// ---- Formula -------------------------------------------------------------------------------------------------

TFormEcritureTypeSaisieFormule::TFormEcritureTypeSaisieFormule(QWidget* Parent) : TFicheMacro(Parent) {
  setObjectName("FormEcritureTypeSaisieFormule");
  setWindowTitle("Ecriture type - Formule");
  MemoFormule = new QPlainTextEdit(this);
  MemoFormule->setObjectName("MemoFormule");
  LabelAide = new QLabel("?", this);
  LabelAide->setObjectName("LabelAide");
  LabelAide->setToolTip(QString::fromStdString(AideFormuleEcritureType()));
  BitBtnOK = Bouton(this, "BitBtnOK", "&OK");
  BitBtnOK->setDefault(true);
  BitBtnAnnuler = Bouton(this, "BitBtnAnnuler", "A&nnuler");
  connect(BitBtnOK, &QPushButton::clicked, this, [this] { done(mrOk); });
  connect(BitBtnAnnuler, &QPushButton::clicked, this, [this] { done(mrCancel); });
  auto* boutons = new QHBoxLayout;
  boutons->addWidget(LabelAide);
  boutons->addStretch();
  boutons->addWidget(BitBtnOK);
  boutons->addWidget(BitBtnAnnuler);
  auto* l = new QVBoxLayout(this);
  l->addWidget(MemoFormule);
  l->addLayout(boutons);
  MemoFormule->installEventFilter(this);
  resize(420, 160);
  ApresCreation();
}

std::string TFormEcritureTypeSaisieFormule::Formule() const { return FormuleStockee(MemoFormule->toPlainText().toStdString()); }

void TFormEcritureTypeSaisieFormule::SetFormule(const std::string& Valeur) {
  MemoFormule->setPlainText(QString::fromStdString(StringReplace(StringReplace(Valeur, ".", ",", rfReplaceAll), ",,,", "...", rfReplaceAll)));
  QTextCursor c = MemoFormule->textCursor();
  c.movePosition(QTextCursor::End);
  MemoFormule->setTextCursor(c);
}

bool TFormEcritureTypeSaisieFormule::eventFilter(QObject* Objet, QEvent* Event) {
  if (Objet == MemoFormule && Event->type() == QEvent::KeyPress) {
    auto* k = static_cast<QKeyEvent*>(Event);
    if (k->key() == Qt::Key_Escape) {
      BitBtnAnnuler->click();
      return true;
    }
    if (k->key() == Qt::Key_Return || k->key() == Qt::Key_Enter) {
      BitBtnOK->click();
      return true;
    }
  }
  return TFicheMacro::eventFilter(Objet, Event);
}

// ---- Standard entries ---------------------------------------------------------------------------------------------

TFormEcritureType::TFormEcritureType(QWidget* Parent) : TFicheBDD(Parent) {
  setObjectName("FormEcritureType");
  setWindowTitle("Ecritures types");
  FTableEcritureType = KELBdd::CreerTable(AliasNiveau(FNivParam), "ECRITURE_TYPE", "PrimaryKey", false);
  FTableEcritureType->SetName("TableECRITURE_TYPE");
  FTableLigneType = KELBdd::CreerTable(AliasNiveau(FNivParam), "LIGNE_TYPE", "ET_ORDRE", false);
  FTableLigneType->SetName("TableLIGNE_TYPE");
  FSourceEcritureType.SetDataSet(FTableEcritureType.get());
  FSourceLigneType.SetDataSet(FTableLigneType.get());
  FTableLigneType->SetMasterSource(&FSourceEcritureType);
  FTableLigneType->SetMasterFields("ET_CODE");
  FTableLigneType->BeforePost = [this](TMemTable&) { AvantPostLigne(); };
  FTableLigneType->AfterPost = [this](TMemTable& T) {
    // A line posted without an account has no place in the standard entry.
    if (Trim(T.FieldByName("LT_CPT").AsString()).empty()) QMetaObject::invokeMethod(this, [this] {
        if (FTableLigneType->Active() && !FTableLigneType->IsEmpty() && Trim(FTableLigneType->FieldByName("LT_CPT").AsString()).empty())
          FTableLigneType->Delete();
      }, Qt::QueuedConnection);
  };
  FTableEcritureType->AfterScroll = [this](TMemTable&) { AppliquerVerrou(); };

  DBEditCode = new TDBEdit(this);
  DBEditCode->setObjectName("DBEditCode");
  DBEditCode->CharCase = ecUpperCase;
  DBEditCode->Lien.SetDataSource(&FSourceEcritureType);
  DBEditCode->Lien.SetDataField("ET_CODE");
  DBEditLibelle = new TDBEdit(this);
  DBEditLibelle->setObjectName("DBEditLibelle");
  DBEditLibelle->Lien.SetDataSource(&FSourceEcritureType);
  DBEditLibelle->Lien.SetDataField("ET_LIB");
  GrilleLignes = new TDBGrid(this);
  GrilleLignes->setObjectName("GrilleLignes");
  GrilleLignes->Columns() = {{"LT_CPT", "Numéro de compte"}, {"LT_LIB", "Libellé"}, {"LT_COL", "Sens"},
                             {"LT_MONTANT", "Montant/Formule"}, {"LT_TVA_CODE", "Code TVA"}, {"LT_TVA_MONTANT", "TVA forcée"},
                             {"LT_QTE", "Quantité"}, {"LT_UNITE", "Unité"}};
  GrilleLignes->SetDataSource(&FSourceLigneType);
  GrilleLignes->installEventFilter(this);
  MenuFormule = new QAction("Formule...", GrilleLignes);
  connect(MenuFormule, &QAction::triggered, this, [this] { Executer([this] { SaisirFormule(); }); });
  GrilleLignes->addAction(MenuFormule);
  GrilleLignes->setContextMenuPolicy(Qt::ActionsContextMenu);

  BitBtnTransfert = Bouton(this, "BitBtnTransfert", "Trf vers dossier");
  BitBtnSupprimer = Bouton(this, "BitBtnSupprimer", "&Supprimer...");
  BitBtnAjouter = Bouton(this, "BitBtnAjouter", "&Ajouter...");
  BitBtnChercher = Bouton(this, "BitBtnChercher", "&Chercher...");
  BitBtnPrecedent = Bouton(this, "BitBtnPrecedent", "<");
  BitBtnSuivant = Bouton(this, "BitBtnSuivant", ">");
  BitBtnAjouterLigne = Bouton(this, "BitBtnAjouterLigne", "A&jouter ligne");
  BitBtnSupprLigne = Bouton(this, "BitBtnSupprLigne", "Suppr. &ligne...");
  BitBtnMonter = Bouton(this, "BitBtnMonter", "^");
  BitBtnDescendre = Bouton(this, "BitBtnDescendre", "v");
  BitBtnFermer = Bouton(this, "BitBtnFermer", "&Fermer");
  connect(BitBtnTransfert, &QPushButton::clicked, this, [this] { Executer([this] { Transferer(); }); });
  connect(BitBtnSupprimer, &QPushButton::clicked, this, [this] { Executer([this] { Supprimer(); }); });
  connect(BitBtnAjouter, &QPushButton::clicked, this, [this] { Executer([this] { Ajouter(); }); });
  connect(BitBtnChercher, &QPushButton::clicked, this, [this] {
    Executer([this] {
      TChoixEnreg choix;
      choix.DataSource = &FSourceEcritureType;
      choix.NomChamp = "Code";
      choix.ChampRech = "ET_CODE";
      choix.TitresColonnes = {{"ET_CODE", "Code"}, {"ET_LIB", "Libellé"}};
      choix.SeulesColonnesTitrees = true;
      choix.Majuscule = ecUpperCase;
      choix.Executer();
    });
  });
  connect(BitBtnPrecedent, &QPushButton::clicked, this, [this] { Executer([this] { ToutValider(); FTableEcritureType->Prior(); }); });
  connect(BitBtnSuivant, &QPushButton::clicked, this, [this] { Executer([this] { ToutValider(); FTableEcritureType->Next(); }); });
  connect(BitBtnAjouterLigne, &QPushButton::clicked, this, [this] { Executer([this] { AjouterLigne(); }); });
  connect(BitBtnSupprLigne, &QPushButton::clicked, this, [this] { Executer([this] { SupprimerLigne(); }); });
  connect(BitBtnMonter, &QPushButton::clicked, this, [this] { Executer([this] { Deplacer(true); }); });
  connect(BitBtnDescendre, &QPushButton::clicked, this, [this] { Executer([this] { Deplacer(false); }); });
  connect(BitBtnFermer, &QPushButton::clicked, this, [this] { done(mrOk); });

  auto* entete = new QGridLayout;
  entete->addWidget(new QLabel("Code", this), 0, 0);
  entete->addWidget(DBEditCode, 0, 1);
  entete->addWidget(new QLabel(QString::fromUtf8("Libellé"), this), 1, 0);
  entete->addWidget(DBEditLibelle, 1, 1);
  auto* recherche = new QHBoxLayout;
  for (QPushButton* b : {BitBtnTransfert, BitBtnSupprimer, BitBtnAjouter, BitBtnChercher, BitBtnPrecedent, BitBtnSuivant})
    recherche->addWidget(b);
  auto* lignes = new QVBoxLayout;
  for (QPushButton* b : {BitBtnAjouterLigne, BitBtnSupprLigne, BitBtnMonter, BitBtnDescendre}) lignes->addWidget(b);
  lignes->addStretch();
  lignes->addWidget(BitBtnFermer);
  auto* centre = new QHBoxLayout;
  centre->addWidget(GrilleLignes, 1);
  centre->addLayout(lignes);
  auto* principal = new QVBoxLayout(this);
  principal->addLayout(entete);
  principal->addLayout(recherche);
  principal->addLayout(centre, 1);
  AjouterTable(*FTableEcritureType);
  AjouterTable(*FTableLigneType);
  AjouterDataSource(FSourceEcritureType);
  AjouterDataSource(FSourceLigneType);
  OnCloseQuery = [this](TKELFormAbstraite&, bool& Fermer) { FermerEtRecopier(Fermer); };
  ApresCreation();
}

TFormEcritureType::~TFormEcritureType() {
  GrilleLignes->SetDataSource(nullptr);
  DBEditCode->Lien.SetDataSource(nullptr);
  DBEditLibelle->Lien.SetDataSource(nullptr);
  FTableLigneType->Close();
  FTableEcritureType->Close();
}

void TFormEcritureType::SetNivParam(TNiveauParametrage Valeur) {
  FNivParam = Valeur;
  const bool cabinet = Valeur == TNiveauParametrage::tnpCommun;
  setWindowTitle(cabinet ? "Ecritures types niveau cabinet" : "Ecritures types niveau dossier");
  BitBtnTransfert->setText(cabinet ? "Trf vers dossier" : "Trf vers cabinet");
  BitBtnTransfert->setToolTip(QString::fromUtf8(cabinet ? "Transférer cette écriture type au niveau dossier"
                                                        : "Transférer cette écriture type au niveau cabinet"));
  BitBtnTransfert->setVisible(cabinet || AutoriserFonction("CETG"));
  FTableLigneType->Close();
  FTableEcritureType->Close();
  FTableEcritureType->SetDatabaseName(AliasNiveau(Valeur));
  FTableLigneType->SetDatabaseName(AliasNiveau(Valeur));
}

int TFormEcritureType::ShowModal() {
  FEstMasqueSaisie = false;
  return ExecuterModal(*this);
}

int TFormEcritureType::AfficherFeuilleMasques() {
  FEstMasqueSaisie = true;
  const int r = ExecuterModal(*this);
  FEstMasqueSaisie = false;
  return r;
}

void TFormEcritureType::Ouvrir() {
  FTableEcritureType->SetFilter(FEstMasqueSaisie ? "ET_MASQUE_SAISIE = 1" : "ET_MASQUE_SAISIE <> 1");
  FTableEcritureType->SetFiltered(true);
  if (!FTableEcritureType->Active()) FTableEcritureType->Open();
  if (!FTableLigneType->Active()) FTableLigneType->Open();
  const bool masque = FEstMasqueSaisie;
  for (QWidget* w : std::initializer_list<QWidget*>{DBEditCode, BitBtnTransfert, BitBtnSupprimer, BitBtnAjouter, BitBtnChercher,
                                                   BitBtnPrecedent, BitBtnSuivant})
    w->setVisible(!masque && (w != BitBtnTransfert || FNivParam == TNiveauParametrage::tnpCommun || AutoriserFonction("CETG")));
  MenuFormule->setVisible(!masque);
  std::vector<TColumn>& c = GrilleLignes->Columns();
  const bool quantites = masque && GestionQuantitesActive();
  for (TColumn& col : c) {
    if (col.FieldName == "LT_COL") col.Visible = !masque;
    if (col.FieldName == "LT_TVA_CODE" || col.FieldName == "LT_TVA_MONTANT") col.Visible = masque;
    if (col.FieldName == "LT_QTE" || col.FieldName == "LT_UNITE") col.Visible = quantites;
    if (col.FieldName == "LT_MONTANT") {
      col.Titre = masque ? "Montant HT" : "Montant/Formule";
      col.Largeur = masque ? 89 : 150;
    }
    if (col.FieldName == "LT_LIB") col.Largeur = masque ? 115 : 200;
  }
  GrilleLignes->AppliquerColonnes();
  if (masque) {
    setWindowTitle("Masque de saisie");
    if (!CodeMasque.empty()) {
      FTableEcritureType->SetFiltered(false);
      if (!FTableEcritureType->FindKey({Variant(CodeMasque)})) throw EGestion("Code masque non trouvé.");
      GrilleLignes->setFocus();
    } else {
      CodeMasque = ProchainCodeMasque(AliasNiveau(FNivParam));
      FTableEcritureType->Append();
      FTableEcritureType->FieldByName("ET_CODE").SetAsString(CodeMasque);
      FTableEcritureType->FieldByName("ET_MASQUE_SAISIE").SetAsBoolean(true);
      FTableEcritureType->Post();
      FTableEcritureType->SetFiltered(false);
      FTableEcritureType->FindKey({Variant(CodeMasque)});
      DBEditLibelle->setFocus();
    }
    return;
  }
  if (FTableEcritureType->IsEmpty()) {
    QMetaObject::invokeMethod(this, [this] {
      Executer([this] {
        if (!AjouterPremierEnreg(*FTableEcritureType, DBEditCode, false)) return;
        if (FNivParam == TNiveauParametrage::tnpDossier &&
            CodeEcritureTypeReserve(FTableEcritureType->FieldByName("ET_CODE").AsString())) {
          KelMessageDlg::Afficher(MessageCodeTVAReserve, mtWarning, mbOKSeul);
          FTableEcritureType->Cancel();
          close();
        }
      });
    }, Qt::QueuedConnection);
  }
  BitBtnChercher->setFocus();
}

void TFormEcritureType::showEvent(QShowEvent* Event) {
  TFicheBDD::showEvent(Event);
  FDeverrouille = false;
  Executer([this] { Ouvrir(); });
  AppliquerVerrou();
}

void TFormEcritureType::AppliquerVerrou() {
  const bool verrou = !FDeverrouille && FTableEcritureType->Active() && !FTableEcritureType->IsEmpty() &&
                      EstEcritureTypeTVACabinet(FNivParam, FTableEcritureType->FieldByName("ET_CODE").AsString());
  for (QWidget* w : std::initializer_list<QWidget*>{DBEditCode, DBEditLibelle, BitBtnSupprimer, BitBtnMonter, BitBtnDescendre,
                                                   BitBtnSupprLigne, BitBtnAjouterLigne, GrilleLignes})
    w->setEnabled(!verrou);
}

void TFormEcritureType::KeyDown(QKeyEvent* Event) {
  if ((Event->modifiers() & Qt::ControlModifier) && Event->key() == Qt::Key_F1 + (ToucheDeverrouillage() - 112)) {
    FDeverrouille = true;
    AppliquerVerrou();
    Event->accept();
    return;
  }
  TFicheBDD::KeyDown(Event);
}

void TFormEcritureType::Ajouter() {
  ToutValider();
  if (!TFicheBDD::Ajouter(FTableEcritureType.get(), DBEditCode, false)) return;
  if (FNivParam == TNiveauParametrage::tnpDossier && CodeEcritureTypeReserve(FTableEcritureType->FieldByName("ET_CODE").AsString())) {
    KelMessageDlg::Afficher(MessageCodeTVAReserve, mtWarning, mbOKSeul);
    FTableEcritureType->Cancel();
    return;
  }
  FTableEcritureType->FieldByName("ET_MASQUE_SAISIE").SetAsBoolean(false);
}

void TFormEcritureType::Supprimer() {
  if (EstEcritureTypeTVACabinet(FNivParam, FTableEcritureType->FieldByName("ET_CODE").AsString())) {
    KelMessageDlg::Afficher(MessageSuppressionEcritureTVA, mtWarning, mbOKSeul);
    return;
  }
  const std::string code = FTableEcritureType->FieldByName("ET_CODE").AsString();
  if (!TFicheBDD::Supprimer(*FTableEcritureType, "")) return;
  KELBdd::ExecuterSQL(AliasNiveau(FNivParam), "DELETE FROM LIGNE_TYPE WHERE ET_CODE = " + KELValSQLJet::Instance().Texte(code));
  KELBdd::RafraichirTables({FTableEcritureType.get(), FTableLigneType.get()});
  if (FTableEcritureType->IsEmpty()) close();
}

void TFormEcritureType::AjouterLigne() {
  ToutValider();
  int32_t ordre = 0;
  for (FTableLigneType->First(); !FTableLigneType->Eof(); FTableLigneType->Next())
    ordre = std::max(ordre, FTableLigneType->FieldByName("LT_ORDRE").AsInteger() + 1);
  FTableLigneType->Append();
  FTableLigneType->FieldByName("ET_CODE").SetAsString(FTableEcritureType->FieldByName("ET_CODE").AsString());
  FTableLigneType->FieldByName("LT_ORDRE").SetAsInteger(ordre);
  GrilleLignes->setFocus();
  GrilleLignes->setCurrentIndex(GrilleLignes->Modele()->index(std::max(0, FTableLigneType->IndexLigneCourante()), 0));
}

void TFormEcritureType::SupprimerLigne() {
  if (FTableLigneType->IsEmpty() && FTableLigneType->State() != dsInsert) return;
  TFicheBDD::Supprimer(*FTableLigneType, "");
}

void TFormEcritureType::Deplacer(bool Monter) {
  ToutValider();
  DeplacerOrdreEnreg(*FTableLigneType, "LT_CODE", "LT_ORDRE", Monter ? -1 : 1);
}

void TFormEcritureType::AvantPostLigne() {
  TKELTable& t = *FTableLigneType;
  t.FieldByName("LT_CPT").SetAsString(CompteLigneType(t.FieldByName("LT_CPT").AsString()));
  t.FieldByName("LT_COL").SetAsString(SensLigneType(t.FieldByName("LT_COL").AsString()));
}

std::string TFormEcritureType::ColonneGrille() const {
  TField* f = GrilleLignes->SelectedField();
  return f == nullptr ? std::string() : f->FieldName();
}

void TFormEcritureType::SaisirFormule(const QString& Caractere) {
  if (FEstMasqueSaisie || !FTableLigneType->Active()) return;
  if (FTableLigneType->IsEmpty() && FTableLigneType->State() != dsInsert) return;
  TFormEcritureTypeSaisieFormule formule(this);
  formule.SetFormule(KELMemo::Formater(FTableLigneType->FieldByName("LT_MONTANT").AsString()) + Caractere.toStdString());
  if (ExecuterModal(formule) != mrOk) return;
  if (FTableLigneType->State() != dsEdit && FTableLigneType->State() != dsInsert) FTableLigneType->Edit();
  FTableLigneType->FieldByName("LT_MONTANT").SetAsString(formule.Formule());
  FTableLigneType->Post();
}

void TFormEcritureType::Transferer() {
  ToutValider();
  if (FTableLigneType->IsEmpty()) return;
  const std::string code = FTableEcritureType->FieldByName("ET_CODE").AsString();
  const bool versCabinet = FNivParam == TNiveauParametrage::tnpDossier;
  const std::string cible = AliasNiveau(versCabinet ? TNiveauParametrage::tnpCommun : TNiveauParametrage::tnpDossier);
  const std::string niveau = versCabinet ? "cabinet" : "dossier";
  const std::string question =
      EcritureTypeExiste(cible, code)
          ? "ATTENTION: Cette écriture type est déjà présente au niveau " + niveau + ". \nVoulez-vous continuer et la remplacer ?"
          : "Voulez-vous copier cette écriture type au niveau " + niveau + " ?";
  if (KelMessageDlg::Afficher(question, mtConfirmation, mbYesNo) != mrYes) return;
  TransfererEcritureType(code, AliasNiveau(FNivParam), cible);
}

bool TFormEcritureType::FermetureMasque() {
  ToutValider();
  if (!FTableEcritureType->Active() || FTableEcritureType->IsEmpty()) return true;
  if (FTableLigneType->IsEmpty()) {
    const std::string code = FTableEcritureType->FieldByName("ET_CODE").AsString();
    FTableEcritureType->Delete();
    if (code == CodeMasque) CodeMasque.clear();
    return true;
  }
  if (Trim(FTableEcritureType->FieldByName("ET_LIB").AsString()).empty()) {
    KelMessageDlg::Afficher("Vous devez renseigner un libellé !", mtWarning, mbOKSeul);
    DBEditLibelle->setFocus();
    return false;
  }
  return true;
}

void TFormEcritureType::FermerEtRecopier(bool& Fermer) {
  try {
    if (FEstMasqueSaisie && !FermetureMasque()) {
      Fermer = false;
      return;
    }
    ToutValider();
    if (FNivParam == TNiveauParametrage::tnpDossier && DossierWebConnecte(false))
      RecopierEcrituresTypesWeb(DataModuleBDDCompta().MySQLDataBaseDB_D_COMPTA());
  } catch (const EGestion& e) {
    KelMessageDlg::Afficher(e.Message(), mtWarning, mbOKSeul);
    Fermer = false;
  }
}

bool TFormEcritureType::eventFilter(QObject* Objet, QEvent* Event) {
  if (Objet != GrilleLignes || Event->type() != QEvent::KeyPress) return TFicheBDD::eventFilter(Objet, Event);
  auto* k = static_cast<QKeyEvent*>(Event);
  const std::string colonne = ColonneGrille();
  const QString texte = k->text();
  const bool caractere = texte.size() == 1 && texte[0].isPrint() && !(k->modifiers() & (Qt::ControlModifier | Qt::AltModifier));
  bool traite = false;
  Executer([&] {
    if (colonne == "LT_COL" && caractere) {
      const QChar c = texte[0].toUpper();
      if (c == 'A' || c == 'C' || c == 'D') {
        if (FTableLigneType->State() != dsEdit && FTableLigneType->State() != dsInsert) FTableLigneType->Edit();
        FTableLigneType->FieldByName("LT_COL").SetAsString(std::string(1, static_cast<char>(c.unicode())));
      }
      traite = true;
    } else if (colonne == "LT_MONTANT" && !FEstMasqueSaisie && (caractere || k->key() == Qt::Key_Return)) {
      SaisirFormule(caractere ? texte : QString());
      traite = true;
    } else if ((colonne == "LT_MONTANT" || colonne == "LT_TVA_MONTANT") && FEstMasqueSaisie && caractere) {
      const QChar c = texte[0];
      traite = !(c.isDigit() || c == ',' || c == '.' || c == '-' || QString("#%&'(").contains(c));
      if (c == '.') {
        if (FTableLigneType->State() != dsEdit && FTableLigneType->State() != dsInsert) FTableLigneType->Edit();
        TField& f = FTableLigneType->FieldByName(colonne);
        f.SetAsString(f.AsString() + ",");
        traite = true;
      }
    } else if (colonne == "LT_UNITE" && caractere) {
      const QChar c = texte[0];
      if (c.isLetter()) {
        if (FTableLigneType->State() != dsEdit && FTableLigneType->State() != dsInsert) FTableLigneType->Edit();
        FTableLigneType->FieldByName("LT_UNITE").SetAsString(QString(c.toUpper()).toStdString());
      }
      traite = true;
    } else if ((colonne == "LT_CPT" || colonne == "LT_TVA_CODE") && (caractere || k->key() == Qt::Key_Return)) {
      if (colonne == "LT_CPT" && FNivParam == TNiveauParametrage::tnpCommun) {
        traite = caractere && !(texte[0].isLetterOrNumber());
        return;
      }
      const bool cpt = colonne == "LT_CPT";
      std::string requete = cpt ? std::string("SELECT CPT_CODE, CPT_LIB FROM COMPTE") : std::string("SELECT TVA_CODE, TVA_LIB FROM TVA");
      if (cpt && FEstMasqueSaisie)
        requete += " WHERE CPT_CODE LIKE \"2*\" OR CPT_CODE LIKE \"6*\" OR CPT_CODE LIKE \"7*\" OR CPT_CODE LIKE \"467*\" OR "
                   "CPT_CODE LIKE \"471*\" OR CPT_CODE LIKE \"472*\" OR CPT_CODE LIKE \"473*\" OR CPT_CODE LIKE \"474*\" OR "
                   "CPT_CODE LIKE \"475*\" OR CPT_CODE LIKE \"4096*\" OR CPT_CODE LIKE \"4196*\"";
      requete += cpt ? " ORDER BY CPT_CODE" : " ORDER BY TVA_CODE";
      const std::string choisi = Choisir(requete, cpt ? "CPT_CODE" : "TVA_CODE",
                                         caractere ? texte.toStdString() : FTableLigneType->FieldByName(colonne).AsString(),
                                         cpt ? TTitresColonnes{{"CPT_CODE", "Compte"}, {"CPT_LIB", "Intitulé"}}
                                             : TTitresColonnes{{"TVA_CODE", "Code TVA"}, {"TVA_LIB", "Libellé"}});
      if (!choisi.empty()) {
        if (FTableLigneType->State() != dsEdit && FTableLigneType->State() != dsInsert) FTableLigneType->Edit();
        FTableLigneType->FieldByName(colonne).SetAsString(choisi);
      }
      traite = true;
    }
  });
  return traite || TFicheBDD::eventFilter(Objet, Event);
}

}  // namespace kel
