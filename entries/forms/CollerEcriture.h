// The paste of entries without windows: tab-separated lines (the program's own entry copy, ten columns, or a
// spreadsheet's five to ten) read into a holding table, grouped into entries by the receiving journal's mode,
// checked line by line, each unbalanced entry balanced by an extra line, then checked again and posted through the
// year-end assistants' generator and its preview. The window is entries/forms/qt/F_CollerEcriture.h. Main thread,
// dossier open.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "data/memtable/MemTable.h"
#include "foundation/KELTypes.h"

namespace kel {

class TAttente;

class TCollerEcriture {
public:
  TCollerEcriture();

  // One row per pasted line: LE_CODE (creation order), ECR_CODE (pasted entry number), LE_DATE, LE_PIECE, CPT_CODE,
  // LE_LIB, LE_LET, ECR_EXT, LE_DEB_PIV, LE_CRE_PIV, LE_ORDRE, TVA_CODE, LE_FACTURE.
  TMemTable& Table() { return FTable; }

  // The receiving journal: found, its label; the mode follows its type (a journal not found leaves "P" or "B",
  // else "B"). UtiliserDevise: the journal keeps its own currency (not "E").
  bool ChargerJournal(const std::string& Code);
  const std::string& Journal() const { return FJournal; }
  const std::string& LibelleJournal() const { return FLibelle; }
  bool DeviseJournal() const { return FDeviseJournal; }
  // "P" piece, "B" slip, "" none; a change regroups the held lines.
  const std::string& ModeJournal() const { return FMode; }
  void SetModeJournal(const std::string& Mode);

  // Reads Texte into the table; Avertissements receives the listed lines (reasons, lines skipped, balancings).
  // False when the company's lock stopped the paste (its warning shown, nothing listed).
  bool Coller(const std::string& Texte, std::vector<std::string>& Avertissements);
  // The keys of the rows the last paste added.
  const std::vector<int32_t>& LignesAjoutees() const { return FAjoutees; }
  // The rows of the last paste taken off (the warning list cancelled).
  void RetirerLignesAjoutees();

  // The rows of pasted entry Numero: deleted, or debit and credit swapped.
  void SupprimerEcriture(int32_t Numero);
  void ToutSupprimer();
  void InverserEcriture(int32_t Numero);
  // Every line of entry Numero (Toute) or the row LeCode alone takes Date.
  void ModifierDate(int32_t Numero, int32_t LeCode, TDateTime Date, bool Toute);

  // The checks of "&Valider..." with their messages and questions: false when the posting must not go on. The
  // pasted entries left out for their supervised accounts are in Exclues.
  bool Controler(std::vector<int32_t>& Exclues);
  // The posting of every pasted entry but Exclues through the assistants' generator and its preview; true when
  // posted from the preview (the table then emptied). On a treasury journal a settlement line needing its
  // VAT-on-receipts split gets the split window as it is stored; the entries left without one are shown in the
  // VAT-on-receipts view once posted.
  bool Generer(const std::vector<int32_t>& Exclues);

private:
  // What the closing of a pasted entry needs of its lines, summed as they are added.
  struct TCumulEcriture {
    bool MarqueVraie = false, MarqueFausse = false;
    Currency Debit, Credit;
    TDateTime Date0 = 0, Autre = 0;  // the date of line 0; the lines' one date, -1 when they differ
    int32_t OrdreMax = -1;
    std::string Facture;  // of the last line
    void Ajouter(bool Marque, Currency D, Currency C, int32_t Ordre, TDateTime Date, const std::string& F);
  };
  void Regrouper();
  bool CollerLignes(const std::string& Texte, std::vector<std::string>& Avertissements, TAttente& Attente);
  // The entry's reversal marks made alike, then its balancing line when its sides differ.
  void ClorreEcriture(int32_t Numero, const TCumulEcriture& Cumul, std::vector<std::string>& Avertissements);
  int32_t ProchainNumero();

  TMemTable FTable;
  int32_t FProchaineCle = 1;
  std::string FJournal, FLibelle, FMode, FCF0;
  int32_t FNature = 0;
  bool FDeviseJournal = false;
  std::string FMonnaieJournal = "E";
  std::vector<int32_t> FAjoutees;
  // The stored entries whose VAT-on-receipts split was not made as they were posted.
  std::vector<int32_t> FSansRepartitionTVA;
};

// The value's kind as the paste sees it.
enum class TGenreValeurCollee : uint8_t { Date, Booleen, Montant, Texte };
TGenreValeurCollee GenreValeurCollee(const std::string& Valeur);
// An amount as written in a spreadsheet ("1 234,50 €", "12.5", "-") in the program's form ("1234,50", "12,5", "0");
// a value without digit unchanged.
std::string NormaliserMontantColle(const std::string& Valeur);

}  // namespace kel
