// The document-management button's and window's rules (see U_AjoutDocumentGED.h).
#include "platformlink/U_AjoutDocumentGED.h"

#include <filesystem>
#include <system_error>

#include "data/KELBdd.h"
#include "data/U_KELDAL.h"
#include "data/U_KELTable.h"
#include "dossier/DataModuleBDDCommun.h"
#include "dossier/DataModuleBDDCompta.h"
#include "dossier/U_UtilsGestionParametrage.h"
#include "dossier/context/AdressePlateformeWeb.h"
#include "dossier/context/ContexteDossier.h"
#include "foundation/Conversions.h"
#include "foundation/Format.h"
#include "foundation/KELFichier.h"
#include "foundation/KelMessageDlg.h"
#include "foundation/log/EGestion.h"
#include "foundation/log/U_KELException.h"
#include "platformlink/U_ListeDocuments.h"
#include "platformlink/U_OutilsXML.h"
#include "platformlink/U_ScannerDocora.h"
#include "platformlink/U_WebServiceIPraxova.h"

namespace kel {

namespace {

TServicesDocumentsGED ServicesReels() {
  TServicesDocumentsGED s;
  s.Autorisee = [] { return GEDAutorisee(); };
  s.OuvrirDocument = [](int32_t DaaId) { OuvrirDocumentGED(DaaId); };
  s.OuvrirDossier = [](int32_t ArbogedID) { OuvrirDossierGED(ArbogedID); };
  s.SupprimerDocument = [](int32_t DaaId) { return SupprimerDocumentGED(DaaId); };
  s.Archiver = [](const std::string& CodePlan, const std::vector<std::string>& Documents, TOptionsArchivageGED Options,
                  TExerciceGED Exercice, int32_t ArbogedIDDefaut) {
    return ArchiverDocumentsGED(CodePlan, Documents, Options, Exercice, ArbogedIDDefaut, 0, true);
  };
  s.ArchiverAuto = [](int32_t ArbogedID, const std::string& ArbogedCH, const std::string& Document,
                      TExerciceGED Exercice) {
    return ArchiverDocumentsAutoGED(ArbogedID, ArbogedCH, Document, Exercice, true);
  };
  s.RecupererDocuments = [](TStringList& Liste, bool AvecExtension) {
    return RecupererMultiDocumentsGED(Liste, AvecExtension);
  };
  s.CreerDocumentModele = [](int32_t& DaaId, std::string& Nom, TExerciceGED Exercice, std::string& ArbogedCH,
                             TValModele Modele) { return CreerDocumentModeleGED(DaaId, Nom, Exercice, ArbogedCH, Modele); };
  s.InfosDocument = [](int32_t DaaId, std::string& Nom, std::string& LibelleArbo, bool AvecExtension) {
    return InfosDocumentGED(DaaId, Nom, LibelleArbo, AvecExtension);
  };
  s.Scanner = [](std::string& Fichier, std::string& Nom) {
    TScannerDocora scanner;
    if (!scanner.Executer()) return false;
    Fichier = scanner.Fichier();
    Nom = scanner.NomDocument();
    return true;
  };
  s.DocumentsDiffusables = [](const std::vector<int32_t>& Ids) { return DocumentsDiffusables(Ids); };
  s.NomDocumentWeb = [](int32_t DaaId) {
    TWebServiceGED client(URLPlateformeWeb());
    return client.GetNomDocumentGED(DaaId);
  };
  return s;
}

TServicesDocumentsGED& ServicesEnVigueur() {
  static TServicesDocumentsGED services = ServicesReels();
  return services;
}

// The three captions of an item: bordereau line, piece, neither.
std::string CaptionSelonJnl(char JnlType, const char* B, const char* P, const char* Autre) {
  return JnlType == 'B' ? B : JnlType == 'P' ? P : Autre;
}

}  // namespace

const TServicesDocumentsGED& ServicesDocumentsGED() { return ServicesEnVigueur(); }

void DefinirServicesDocumentsGED(TServicesDocumentsGED Services) {
  TServicesDocumentsGED reels = ServicesReels();
  auto garder = [](auto& Cible, auto& Defaut) {
    if (!Cible) Cible = std::move(Defaut);
  };
  garder(Services.Autorisee, reels.Autorisee);
  garder(Services.OuvrirDocument, reels.OuvrirDocument);
  garder(Services.OuvrirDossier, reels.OuvrirDossier);
  garder(Services.SupprimerDocument, reels.SupprimerDocument);
  garder(Services.Archiver, reels.Archiver);
  garder(Services.ArchiverAuto, reels.ArchiverAuto);
  garder(Services.RecupererDocuments, reels.RecupererDocuments);
  garder(Services.CreerDocumentModele, reels.CreerDocumentModele);
  garder(Services.InfosDocument, reels.InfosDocument);
  garder(Services.Scanner, reels.Scanner);
  garder(Services.DocumentsDiffusables, reels.DocumentsDiffusables);
  garder(Services.NomDocumentWeb, reels.NomDocumentWeb);
  ServicesEnVigueur() = std::move(Services);
}

// ---- Menu ------------------------------------------------------------------------------------------------------

TMenus TousLesMenusGED() {
  return {lmOuvrirDoc, lmAjouterDoc, lmLierDoc, lmSupprimerLien, lmOuvrirGED, lmSupprimerDoc, lmCollerDoc};
}

char NormaliserJnlType(char JnlType) { return JnlType == 'B' || JnlType == 'P' ? JnlType : '\0'; }

void TEtatMenuGED::DesactiverActions() {
  for (TEtatItemMenuGED* item : {&OuvrirDoc, &AjouterDoc, &LierDoc, &SupprimerLien, &SupprimerDoc, &CollerDoc, &OuvrirGED})
    item->Enabled = false;
}

void PreparerMenuGED(TEtatMenuGED& Menu, const TContexteMenuGED& C) {
  if (!C.Autorisee) {
    Menu.DesactiverActions();
    return;
  }
  // The account item only for a document really linked: ids 0 and 1 are no documents of the store.
  if (!C.Compte.empty() && C.CompteExiste && C.DaaId > 1) {
    Menu.LierDocEcrCpt.Enabled = true;
    Menu.LierDocEcrCpt.Caption = "Ajout du document lié sur le compte : " + C.Compte;
  } else {
    Menu.LierDocEcrCpt.Enabled = false;
    Menu.LierDocEcrCpt.Caption = "Ajout du document lié sur le compte";
  }
  const char jnl = NormaliserJnlType(C.JnlType);
  if (C.ModeAccesClient) {
    Menu.OuvrirDoc.Enabled = C.DaaId >= 0;
    Menu.AjouterDoc.Visible = false;
    Menu.LierDoc.Visible = C.LienWebAutorise;
    Menu.SupprimerLien.Visible = C.DaaId >= 0;
    Menu.OuvrirGED.Visible = false;
    Menu.SupprimerDoc.Visible = false;
    Menu.CollerDoc.Visible = false;
    Menu.LierDocEcrCpt.Visible = C.LienWebAutorise;
  } else {
    Menu.LierDocEcrCpt.Visible = true;
    auto definir = [&](TEtatItemMenuGED& Item, TListeMenu Membre, bool Actif, std::string Caption) {
      Item.Visible = C.Menus.count(Membre) > 0;
      Item.Enabled = Actif;
      Item.Caption = std::move(Caption);
    };
    const bool lie = C.DaaId >= 0;
    definir(Menu.OuvrirDoc, lmOuvrirDoc, lie, "Ouvrir le document");
    definir(Menu.AjouterDoc, lmAjouterDoc, true,
            CaptionSelonJnl(jnl, "Ajouter un document (Ligne bdx.)...", "Ajouter un document (Pièce)...",
                            "Ajouter un ou plusieurs documents"));
    definir(Menu.LierDoc, lmLierDoc, true,
            CaptionSelonJnl(jnl, "Lier un document (Ligne bdx.)...", "Lier un document (Pièce)...", "Lier un document"));
    definir(Menu.SupprimerLien, lmSupprimerLien, lie,
            CaptionSelonJnl(jnl, "Supprimer le lien avec ce document (Ligne bdx.)...",
                            "Supprimer le lien avec ce document (Pièce)...", "Supprimer le lien avec ce document"));
    definir(Menu.SupprimerDoc, lmSupprimerDoc, lie,
            CaptionSelonJnl(jnl, "Supprimer ce document de KEL GED (Ligne bdx.)...",
                            "Supprimer ce document de KEL GED (Pièce)...", "Supprimer ce document de KEL GED"));
    definir(Menu.CollerDoc, lmCollerDoc, Menu.LierDoc.Enabled && C.DocumentCopie,
            CaptionSelonJnl(jnl, "Coller un document (Ligne bdx.)...", "Coller un document (Pièce)...",
                            "Coller un document"));
    definir(Menu.OuvrirGED, lmOuvrirGED, true, "Ouvrir KEL GED");
  }
  Menu.Sep1 = Menu.LierDoc.Visible || Menu.SupprimerLien.Visible || Menu.SupprimerDoc.Visible;
  Menu.Sep2 = Menu.CollerDoc.Visible;
  Menu.Sep3 = Menu.OuvrirGED.Visible;
}

std::string CaptionFenetreAjoutGED(TUsageAjoutGED Usage, char JnlType) {
  const char jnl = NormaliserJnlType(JnlType);
  switch (Usage) {
    case uagAjouter:
      return CaptionSelonJnl(jnl, "Ajout d'un document dans KEL GED (Niveau ligne bordereau)",
                             "Ajout d'un document dans KEL GED (Niveau pièce)",
                             "Ajout d'un ou plusieurs documents dans KEL GED");
    case uagLier:
      return CaptionSelonJnl(jnl, "Lier un document (Niveau ligne bordereau)", "Lier un document (Niveau pièce)",
                             "Lier un document");
    case uagCompte:
      break;
  }
  return "Ajout d'un document au compte";
}

std::optional<int32_t> LireDocumentCopie(const std::string& Texte) {
  static const std::string Entete =
      "<?xml version=\"1.0\" encoding=\"ISO-8859-1\" standalone=\"yes\"?><ZVXML>";
  static_assert(sizeof("<?xml version=\"1.0\" encoding=\"ISO-8859-1\" standalone=\"yes\"?><ZVXML>") - 1 == 67);
  if (Texte.compare(0, Entete.size(), Entete) != 0) return std::nullopt;
  if (LireBaliseXML("ACTION", Texte) != "COPIER" || LireBaliseXML("RETOUR", Texte) != "OK") return std::nullopt;
  int32_t id = 0;
  if (!TryStrToInt(Trim(LireBaliseXML("DAA_ID", Texte)), id)) return std::nullopt;
  return id;
}

// ---- Window ----------------------------------------------------------------------------------------------------

TStringList LibellesExercicesGED() {
  TStringList l;
  l.push_back("Non affecté");
  l.push_back(Format("N+1 - du %s au ...", DateToStr(FinExercice() + 1)));
  l.push_back(Format("N - du %s au %s", DateToStr(DebutExercice()), DateToStr(FinExercice())));
  const TAppli& applis = AppliEnCours();
  const bool paieSeule = applis.count(aPaie) > 0 && applis.count(aCompta) == 0;
  if (paieSeule) return l;
  for (int32_t i = 1; i <= 9 && FinExerciceNMoins(i) > 0; ++i)
    l.push_back(Format("N-%d - du %s au %s", i, DateToStr(DebutExerciceNMoins(i)), DateToStr(FinExerciceNMoins(i))));
  return l;
}

std::string LigneResultatArchivage(int32_t DaaId, bool InclusDA) {
  return std::to_string(DaaId) + ";" + (InclusDA ? "-1" : "0");
}

std::string LigneResultatLien(int32_t DaaId, const std::string& Document, const std::string& ArbogedCh, bool InclusDA) {
  return std::to_string(DaaId) + ";" + Document + ";" + ArbogedCh + ";" + (InclusDA ? "-1" : "0");
}

bool VerifierUnSeulDocument(bool AjouterUnSeulDoc, int NbLignes) {
  if (!AjouterUnSeulDoc || NbLignes <= 1) return false;
  KelMessageDlg::Afficher("Dans cette fonctionnalité vous ne pouvez sélectionner qu'un seul document !", mtWarning,
                          mbOKSeul);
  return true;
}

namespace {
bool FichierDocumentExiste(const std::string& Fichier) {
  if (Trim(Fichier).empty()) return false;
  std::error_code ec;
  return std::filesystem::is_regular_file(KELFichier::TrouverSansCasse(Fichier), ec);
}
}  // namespace

bool ArchivageActif(TActionAjoutGED Action, const std::string& Fichier, const std::string& Document) {
  return (Action == aagFichier || Action == aagScanner) && FichierDocumentExiste(Fichier) && !Trim(Document).empty();
}

bool LienActif(TActionAjoutGED Action, const std::string& Document) {
  return (Action == aagModele || Action == aagDocGED) && !Trim(Document).empty();
}

TSelectionDocumentsGED::TSelectionDocumentsGED() = default;

TSelectionDocumentsGED::~TSelectionDocumentsGED() = default;

void TSelectionDocumentsGED::CreerTable() {
  if (FTable) FTable->Close();
  FTable.reset();
  DataModuleBDDCommun().RafraichirDBTemp();
  KELBdd::DetruireTableTemp("DB_TEMP", "TMP_SELECTION_DOC");
  // The table is unknown to the temporary database's structure: its statements go straight to the engine.
  TKELDataBase* temp = TKELDataBase::ChercherDataBase("DB_TEMP");
  if (temp == nullptr) throw EGestion("Base de données \"DB_TEMP\" manquante !");
  KELBdd::ExecuterSQL(*temp, SQLCreation);
  KELBdd::ExecuterSQL(*temp, SQLIndex);
  DataModuleBDDCommun().RafraichirDBTemp();
  // The temporary database's structure file declares no table: the table's columns and key are declared to
  // it here, as they were just created (after the refresh, which reads the structure file again), so that a
  // table dataset can be opened on it.
  temp->SupprimerStructureTable("TMP_SELECTION_DOC");
  temp->SupprimerStructureIndex("TMP_SELECTION_DOC");
  temp->AjouterStructureTable("TMP_SELECTION_DOC", "SD_CODE", 0, ftAutoInc, true, false);
  temp->AjouterStructureTable("TMP_SELECTION_DOC", "SD_FICHIER", 255, ftString, true, false);
  temp->AjouterStructureTable("TMP_SELECTION_DOC", "SD_DOCUMENT", 200, ftString, true, false);
  temp->AjouterStructureTable("TMP_SELECTION_DOC", "SD_INCLUS_DA", 0, ftBoolean, true, false);
  temp->AjouterStructureTable("TMP_SELECTION_DOC", "SD_DAAID", 0, ftInteger, true, false);
  temp->AjouterStructureTable("TMP_SELECTION_DOC", "SD_ARBOGED_CH", 255, ftString, true, false);
  temp->AjouterStructureIndex("TMP_SELECTION_DOC", "PrimaryKey", "P", "C;", "SD_CODE");
  FTable = KELBdd::CreerTable("DB_TEMP", "TMP_SELECTION_DOC", "PrimaryKey", true, mcComplet);
  FTable->BeforeInsert = [this](TMemTable&) {
    if (!FAjoutAutorise) throw EAbort("Opération abandonnée");
  };
}

int TSelectionDocumentsGED::NbLignes() const { return FTable && FTable->Active() ? FTable->RecordCount() : 0; }

void TSelectionDocumentsGED::AjouterLigne(const std::string& Fichier, const std::string& Document, int32_t DaaId,
                                          const std::string& ArbogedCh) {
  bool inclus = false;
  if (TKELTable* parametres = DataModuleBDDCompta().TableCABINET_PARAMETRE()) {
    if (!parametres->Active()) parametres->Open();
    if (TField* champ = parametres->FindField("CAB_ADD_DA_CPT"); champ && !parametres->IsEmpty())
      inclus = champ->AsBoolean();
  }
  FAjoutAutorise = true;
  try {
    FTable->Append();
  } catch (...) {
    FAjoutAutorise = false;
    throw;
  }
  FAjoutAutorise = false;
  FTable->FieldByName("SD_FICHIER").SetAsString(Fichier.empty() ? Document : Fichier);
  FTable->FieldByName("SD_DOCUMENT").SetAsString(Document);
  FTable->FieldByName("SD_ARBOGED_CH").SetAsString(ArbogedCh);
  FTable->FieldByName("SD_DAAID").SetAsInteger(DaaId);
  FTable->FieldByName("SD_INCLUS_DA").SetAsBoolean(inclus);
  FTable->Post();
}

void TSelectionDocumentsGED::Vider() {
  KELBdd::ExecuterSQL("DB_TEMP", "DELETE * FROM TMP_SELECTION_DOC");
  KELBdd::RafraichirTables({FTable.get()});
}

void TSelectionDocumentsGED::BasculerInclusDA() {
  if (NbLignes() == 0) return;
  FTable->Edit();
  TField& champ = FTable->FieldByName("SD_INCLUS_DA");
  champ.SetAsBoolean(!champ.AsBoolean());
  FTable->Post();
}

bool TSelectionDocumentsGED::Archiver(const TArchivage& P, TStringList& Resultat, int32_t& DaaId,
                                      const std::function<void()>& Avancer) {
  Resultat.clear();
  const TServicesDocumentsGED& services = ServicesDocumentsGED();
  TOptionsArchivageGED options;
  options.ForcerAuto = P.Choix == cagAuto;
  options.ForcerManuel = P.Choix == cagManuel;
  for (FTable->First(); !FTable->Eof(); FTable->Next()) {
    const std::string fichier = FTable->FieldByName("SD_FICHIER").AsString();
    const std::string nom = Trim(FTable->FieldByName("SD_DOCUMENT").AsString());
    if (!FichierDocumentExiste(fichier)) {
      KelMessageDlg::Afficher(Format("Le document \"%s\" n'existe pas !", fichier), mtWarning, mbOKSeul);
      return false;
    }
    if (nom.empty()) {
      KelMessageDlg::Afficher("Avant de continuer vous devez saisir un nom pour le document !", mtWarning, mbOKSeul);
      return false;
    }
    const std::string document = fichier + ";" + nom + ";0;" + P.Criteres;
    if (P.ArbogedId < 0 || P.ArbogedCh.empty() || P.Choix == cagManuel)
      DaaId = services.Archiver(P.FctCode, {document}, options, P.Exercice, P.ArbogedId);
    else
      DaaId = services.ArchiverAuto(P.ArbogedId, P.ArbogedCh, document, P.Exercice);
    if (P.Scanner) {
      std::error_code ec;
      std::filesystem::remove(KELFichier::TrouverSansCasse(fichier), ec);
    }
    Resultat.push_back(LigneResultatArchivage(DaaId, FTable->FieldByName("SD_INCLUS_DA").AsBoolean()));
    if (Avancer) Avancer();
  }
  return true;
}

void TSelectionDocumentsGED::Lier(TStringList& Resultat, int32_t& DaaId) {
  Resultat.clear();
  for (FTable->First(); !FTable->Eof(); FTable->Next()) {
    DaaId = FTable->FieldByName("SD_DAAID").AsInteger();
    Resultat.push_back(LigneResultatLien(DaaId, FTable->FieldByName("SD_DOCUMENT").AsString(),
                                         FTable->FieldByName("SD_ARBOGED_CH").AsString(),
                                         FTable->FieldByName("SD_INCLUS_DA").AsBoolean()));
  }
}

}  // namespace kel
