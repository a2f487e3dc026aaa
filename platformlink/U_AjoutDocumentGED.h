// What the document-management button and its add-and-link window decide, apart from their widgets: the
// button's menu (which items show, which are enabled and what they read, by entry level JnlType), the
// copied-document text of the clipboard, the exercise choices, the selection table TMP_SELECTION_DOC of the
// temporary database with its filing and linking runs, and the result lines handed back to the owner.
//
// The store is reached through the routines of U_ServicesGED.h, gathered in TServicesDocumentsGED so that the
// windows and their tests share one road (a test replaces them; the program keeps the defaults).
// Main thread only.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "foundation/KELTypes.h"
#include "platformlink/U_DemandeGED.h"
#include "platformlink/U_ServicesGED.h"

namespace kel {

class TKELTable;

// ---- The store's routines as the windows call them ---------------------------------------------------------
struct TServicesDocumentsGED {
  std::function<bool()> Autorisee;
  std::function<void(int32_t DaaId)> OuvrirDocument;
  std::function<void(int32_t ArbogedID)> OuvrirDossier;
  std::function<bool(int32_t DaaId)> SupprimerDocument;
  std::function<int32_t(const std::string& CodePlan, const std::vector<std::string>& Documents,
                        TOptionsArchivageGED Options, TExerciceGED Exercice, int32_t ArbogedIDDefaut)>
      Archiver;
  std::function<int32_t(int32_t ArbogedID, const std::string& ArbogedCH, const std::string& Document,
                        TExerciceGED Exercice)>
      ArchiverAuto;
  std::function<bool(TStringList& Liste, bool AvecExtension)> RecupererDocuments;
  std::function<bool(int32_t& DaaId, std::string& Nom, TExerciceGED Exercice, std::string& ArbogedCH,
                     TValModele Modele)>
      CreerDocumentModele;
  std::function<bool(int32_t DaaId, std::string& Nom, std::string& LibelleArbo, bool AvecExtension)> InfosDocument;
  // The scanner tool: the scanned file and its name, false when nothing came back.
  std::function<bool(std::string& Fichier, std::string& Nom)> Scanner;
  // Company-access mode, through the web platform: the ids among those given that the company may see
  // (Diffusable), and a stored document's name.
  std::function<std::set<int32_t>(const std::vector<int32_t>& Ids)> DocumentsDiffusables;
  std::function<std::string(int32_t DaaId)> NomDocumentWeb;
};
// The routines in force (the real ones unless replaced).
const TServicesDocumentsGED& ServicesDocumentsGED();
// Replaces them; members left empty keep the real routine. An empty argument restores them all.
void DefinirServicesDocumentsGED(TServicesDocumentsGED Services);

// ---- The button's menu -----------------------------------------------------------------------------------------
enum TListeMenu : uint8_t { lmOuvrirDoc, lmAjouterDoc, lmLierDoc, lmSupprimerLien, lmOuvrirGED, lmSupprimerDoc, lmCollerDoc };
using TMenus = std::set<TListeMenu>;
TMenus TousLesMenusGED();

// 'B' (bordereau line) and 'P' (piece) kept, anything else '\0'.
char NormaliserJnlType(char JnlType);

struct TEtatItemMenuGED {
  bool Visible = true;
  bool Enabled = true;
  std::string Caption;
};

// The items of the button's menu, in the order they are shown, as the button creates them.
struct TEtatMenuGED {
  TEtatItemMenuGED OuvrirDoc{true, true, "Ouvrir le document"};
  TEtatItemMenuGED AjouterDoc{true, true, "Ajouter un ou plusieurs documents..."};
  bool Sep1 = true;
  TEtatItemMenuGED LierDoc{true, true, "Lier un document..."};
  TEtatItemMenuGED SupprimerLien{true, true, "Supprimer le lien avec ce document..."};
  TEtatItemMenuGED SupprimerDoc{true, true, "Supprimer ce document de KEL GED..."};
  bool Sep2 = true;
  TEtatItemMenuGED CollerDoc{true, true, "Coller un document"};
  bool Sep3 = true;
  TEtatItemMenuGED OuvrirGED{true, true, "Ouvrir KEL GED"};
  TEtatItemMenuGED LierDocEcrCpt{true, true, "Ajout du document lié sur le compte"};
  // The seven action items (all but the account item) disabled.
  void DesactiverActions();
};

// What the menu depends on when it opens.
struct TContexteMenuGED {
  bool Autorisee = false;
  char JnlType = '\0';
  TMenus Menus = TousLesMenusGED();
  int32_t DaaId = -1;
  // The account of the account item and whether the dossier's chart holds it.
  std::string Compte;
  bool CompteExiste = false;
  bool ModeAccesClient = false;
  // Web-client mode: a firm collaborator in a company's web dossier, or the right "TGED" on the dossier.
  bool LienWebAutorise = false;
  // The clipboard holds a copied-document text.
  bool DocumentCopie = false;
};
// Prepares the menu as it opens (items not covered by the rules keep their state).
void PreparerMenuGED(TEtatMenuGED& Menu, const TContexteMenuGED& Contexte);

// The captions of the add-and-link window by use and entry level.
enum TUsageAjoutGED : uint8_t { uagAjouter, uagLier, uagCompte };
std::string CaptionFenetreAjoutGED(TUsageAjoutGED Usage, char JnlType);

// The stored document id of a copied-document text (the store's answer to a copy: the 67-character XML
// prefix, ACTION "COPIER", RETOUR "OK", an integer DAA_ID); nothing for any other text.
std::optional<int32_t> LireDocumentCopie(const std::string& Texte);

// ---- The add-and-link window -----------------------------------------------------------------------------------
// The exercise choices in TExerciceGED order: "Non affecté", N+1, N, then N-1 .. N-9 while their end is known
// and the program does not run as the payroll application alone. Dates in the short date form.
TStringList LibellesExercicesGED();

// The actions of the window, in the order of its radio buttons.
enum TActionAjoutGED : uint8_t { aagScanner, aagFichier, aagModele, aagDocGED };

// Result lines: "id;flag" after filing, "id;name;path;flag" after linking; the flag "-1" for true, "0" else.
std::string LigneResultatArchivage(int32_t DaaId, bool InclusDA);
std::string LigneResultatLien(int32_t DaaId, const std::string& Document, const std::string& ArbogedCh, bool InclusDA);

// "Dans cette fonctionnalité vous ne pouvez sélectionner qu'un seul document !" when a one-document use holds
// more than one row: the warning, then true.
bool VerifierUnSeulDocument(bool AjouterUnSeulDoc, int NbLignes);

// Whether "KEL &GED" / "&Lier" may be pressed for the current row.
bool ArchivageActif(TActionAjoutGED Action, const std::string& Fichier, const std::string& Document);
bool LienActif(TActionAjoutGED Action, const std::string& Document);

// The filing choice of one run.
enum TChoixArchivageGED : uint8_t { cagParam, cagAuto, cagManuel };

// The documents chosen in the window: the table TMP_SELECTION_DOC of DB_TEMP, one row per document.
class TSelectionDocumentsGED {
public:
  static constexpr const char* SQLCreation =
      "CREATE TABLE TMP_SELECTION_DOC (SD_CODE COUNTER, SD_FICHIER TEXT(255), SD_DOCUMENT TEXT(200), "
      "SD_INCLUS_DA BIT, SD_DAAID INTEGER, SD_ARBOGED_CH TEXT(255))";
  static constexpr const char* SQLIndex = "CREATE INDEX PrimaryKey ON TMP_SELECTION_DOC (SD_CODE) WITH PRIMARY";

  TSelectionDocumentsGED();
  ~TSelectionDocumentsGED();

  // Drops and makes the table again, empty, and opens it on its primary key.
  void CreerTable();
  TKELTable& Table() { return *FTable; }
  int NbLignes() const;
  // Appends a row (SD_FICHIER the file, or the name when there is no file; SD_INCLUS_DA from the firm's
  // CAB_ADD_DA_CPT). Every other insertion into the table is refused.
  void AjouterLigne(const std::string& Fichier, const std::string& Document, int32_t DaaId,
                    const std::string& ArbogedCh);
  // Empties the table.
  void Vider();
  // Toggles SD_INCLUS_DA of the current row.
  void BasculerInclusDA();

  // Files the rows from the first: a missing file or a blank name stops the run at that row with its warning
  // (false; the rows before stay filed and listed). A preset node goes through the automatic filing unless
  // the choice is manual. Scanned files are removed once filed. Avancer is called after each row.
  struct TArchivage {
    std::string FctCode;
    std::string ArbogedCh;
    int32_t ArbogedId = -1;
    std::string Criteres;
    TExerciceGED Exercice = tegN;
    TChoixArchivageGED Choix = cagParam;
    bool Scanner = false;
  };
  bool Archiver(const TArchivage& Parametres, TStringList& Resultat, int32_t& DaaId,
                const std::function<void()>& Avancer = nullptr);
  // The link lines of every row; DaaId takes the last row's id.
  void Lier(TStringList& Resultat, int32_t& DaaId);

private:
  std::unique_ptr<TKELTable> FTable;
  bool FAjoutAutorise = false;
};

}  // namespace kel
