// The generation of the 2072 building values through the assistants' generator, with the annexes' detail files.
#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "data/KELBdd.h"
#include "data/TTransactionEcriture.h"
#include "dossier/context/ContexteDossier.h"
#include "dossier/U_UtilsGestionParametrage.h"
#include "entries/assistants/GenererEcritureAssistant.h"
#include "foundation/Format.h"
#include "foundation/KELFichier.h"
#include "foundation/KELValSQL.h"
#include "foundation/KelMessageDlg.h"
#include "foundation/Utf8.h"
#include "reports/LiaisonExcel.h"
#include "reports/U_DonneesEtat.h"
#include "ui/TAttente.h"
#include "yearend/partners/Extras2072Immeubles.h"

namespace kel {

namespace {

const char* const BaseGeneration2072 = "DB_D_COMPTA";
const char* const TableDetail2072 = "TMP_ED_DETAIL";
// Each suffix goes between "72C" and a two-digit position, so the eleven of them over six
// positions name 66 cells.
const char* const SuffixesTitreGratuit[] = {"NUMT", "FJT", "NOMT", "SIRT", "DTNAIT", "ADRT", "CPLTT", "CPT", "VILT", "PAYST", "NIT"};

std::string Litteral2072(const std::string& Texte) { return KELValSQLJet::Instance().Texte(Texte); }

// The codes of the free-title cells of positions 1 to 6, as an SQL list.
std::string CodesTitreGratuit() {
  // The position is the outer loop: the list starts with '72CNUMT01', '72CFJT01' and ends with
  // '72CNIT06'. The separator is left out before the first code, as an IN list takes no leading
  // comma.
  std::string codes;
  for (int position = 1; position <= 6; ++position)
    for (const char* s : SuffixesTitreGratuit) codes += (codes.empty() ? "" : ", ") + Litteral2072(Format("72C%s%02d", s, position));
  return codes;
}

// The year is part of the name, so the two years of one generation keep separate files:
// "2072C3_DET1-1" for 2023 gives "2072C3_DET1-1_2023.det" in the dossier's folder.
std::string FichierDossier2072(const std::string& Nom, int32_t Annee) {
  return RepDossierCompta() + "/" + Nom + "_" + std::to_string(Annee) + ".det";
}

// What a generation removes before its preview: the annex's rows and the dossier's detail files, kept as they were
// so that they are put back when the new values are not written.
class TSauvegarde2072 {
public:
  // The rows are read at construction, so the object must exist before the first DELETE of a
  // generation. The free-title codes need their own condition: '72CADRT01', for one, does not
  // begin with "72CA1" and the LIKE would miss it.
  TSauvegarde2072() {
    std::unique_ptr<TKELQuery> q = KELBdd::CreerRequete(
        BaseGeneration2072, "SELECT * FROM EXTRA_COMPTABLE WHERE EC_CODE LIKE " + Litteral2072("72CA1%") + " OR EC_CODE IN (" +
                                CodesTitreGratuit() + ")");
    const KELValSQL& val = KELValSQLJet::Instance();
    for (; !q->Eof(); q->Next()) {
      // The code and the month are kept apart from the SQL text because Restaurer looks for the
      // row by both.
      TLigne ligne{q->FieldByName("EC_CODE").AsString(), q->FieldByName("EC_MOIS").AsInteger(), {}, {}};
      // Column names and values grow side by side in the same order, ready for an INSERT. Going
      // through the fields of SELECT * restores the row in full without naming its columns here.
      for (int i = 0; i < q->Fields().Count(); ++i) {
        const TField& f = *q->Fields()[i];
        ligne.Champs += (i > 0 ? ", " : "") + f.FieldName();
        // A null field stays the word NULL, so that it does not come back as 0 or as an empty
        // text.
        std::string v = "NULL";
        if (!f.IsNull()) switch (f.DataType()) {
            case ftBoolean: v = val.Booleen(f.AsBoolean()); break;
            case ftFloat:
            case ftCurrency:
            case ftBCD: v = val.Reel(static_cast<long double>(f.AsFloat())); break;
            case ftSmallint:
            case ftInteger:
            case ftWord:
            case ftAutoInc:
            case ftLargeint: v = std::to_string(f.AsInteger()); break;
            case ftDate:
            case ftTime:
            case ftDateTime: v = val.DateHeure(f.AsDateTime()); break;
            default: v = val.Texte(f.AsString()); break;
          }
        ligne.Valeurs += (i > 0 ? ", " : "") + v;
      }
      FLignes.push_back(std::move(ligne));
    }
  }

  // Remembers the file's bytes as they are now, once.
  void Fichier(const std::string& Chemin) {
    // The first call wins: a later one, made once the file has been rewritten or removed, would
    // otherwise replace the original bytes with the generated ones.
    if (FFichiers.count(Chemin) != 0) return;
    if (!KELFichier::Existe(Chemin)) {
      // An empty optional means that there was no file, which is different from an empty file:
      // Restaurer deletes the first and writes the second back with no bytes.
      FFichiers[Chemin] = std::nullopt;
      return;
    }
    std::ifstream f(Chemin, std::ios::binary);
    FFichiers[Chemin] = std::string(std::istreambuf_iterator<char>(f), {});
  }

  // Every row missing now is written back, every remembered file put back as it was.
  void Restaurer() {
    {
      // The missing rows are written back in one transaction, validated after the last of them;
      // the files follow once it is closed.
      TTransactionEcriture transaction(KELBdd::ObtenirBase(BaseGeneration2072));
      // A row that exists with the same code and month is left as it is: this adds what was
      // deleted and updates nothing.
      for (const TLigne& l : FLignes)
        if (KELBdd::CompterNbEnregRequete(BaseGeneration2072, Format("SELECT EC_CODE FROM EXTRA_COMPTABLE WHERE EC_CODE = %s AND EC_MOIS = %d",
                                                                     Litteral2072(l.Code), l.Mois)) == 0)
          KELBdd::ExecuterSQL(BaseGeneration2072, "INSERT INTO EXTRA_COMPTABLE (" + l.Champs + ") VALUES (" + l.Valeurs + ")");
      transaction.Valider();
    }
    for (const auto& [chemin, contenu] : FFichiers) {
      std::error_code erreur;
      if (!contenu) {
        // With the error code the removal does not throw, so a file that was not created in the
        // end does not stop the other files from being put back.
        std::filesystem::remove(chemin, erreur);
        continue;
      }
      std::ofstream f(chemin, std::ios::binary | std::ios::trunc);
      f.write(contenu->data(), static_cast<std::streamsize>(contenu->size()));
    }
  }

private:
  struct TLigne {
    std::string Code;
    int32_t Mois = 0;
    std::string Champs, Valeurs;
  };
  std::vector<TLigne> FLignes;
  std::map<std::string, std::optional<std::string>> FFichiers;
};

// Gathers the cells of one run in a single generator, which the caller then previews and
// transfers. Immeuble must run before TitreGratuit, because it updates the ranks that the
// free-title lines and cells are built from.
class TGeneration2072 {
public:
  TGeneration2072() {
    FGenerateur.CreerTableTemporaire();
    FGenerateur.SetFctCode("QGEN");
    // Starting from the existing ranks keeps those of the other buildings when the run handles
    // just one; Immeuble then overwrites the entry of the building it generates.
    FRangs = RangsImmeubles();
  }

  // Every cell makes its row (month 0, no carry-over); its text is written only when not empty.
  void Cellule(const TCelluleExtra& C) {
    // A cell without an amount passes a zero Currency, whatever its Montant holds.
    FGenerateur._AjouterExtraComptable(C.Code, 0, 0, C.AvecMontant ? Currency::DepuisDouble(C.Montant) : Currency(), C.Texte, false, false);
  }

  // The building's cells at Index, its accounts reference brought up to date first, and its rank.
  void Immeuble(int32_t CodeImmeuble, int32_t Index, const std::map<int32_t, int32_t>& IndexAnterieurs) {
    const auto anterieur = IndexAnterieurs.find(CodeImmeuble);
    // -1 tells that the building had no index before this run.
    ReferenceComptableImmeuble(CodeImmeuble, Index, anterieur == IndexAnterieurs.end() ? -1 : anterieur->second);
    for (const TCelluleExtra& c : CellulesImmeuble2072(CodeImmeuble, Index)) Cellule(c);
    FRangs[CodeImmeuble] = Index;
  }

  // The building list annex of a year: its cells with six buildings or fewer, its detail file with more.
  void ListeImmeubles(int32_t Annee, TSauvegarde2072& Sauvegarde) {
    // These codes fall under the "72CA1%" that TSauvegarde2072 has read, so the rows deleted here
    // can be put back.
    KELBdd::ExecuterSQL(BaseGeneration2072, "DELETE FROM EXTRA_COMPTABLE WHERE EC_CODE LIKE " + Litteral2072("72CA11%"));
    const std::vector<TLigneDetail2072> lignes = LignesDetailListeImmeubles();
    Detail("2072C3_DET1-1", Annee, lignes, Sauvegarde);
    for (const TCelluleExtra& c : CellulesListeImmeubles()) Cellule(c);
    // The amount is the number of building lines: 8 lines store 8, even though the cells and the
    // detail file share them out differently.
    Cellule(TCelluleExtra{"72CA1NBPAGE", "", static_cast<double>(lignes.size()), true});
  }

  // The free-title annex of a year.
  void TitreGratuit(int32_t Annee, TSauvegarde2072& Sauvegarde) {
    {
      TTransactionEcriture transaction(KELBdd::ObtenirBase(BaseGeneration2072));
      KELBdd::ExecuterSQL(BaseGeneration2072, "DELETE FROM EXTRA_COMPTABLE WHERE EC_CODE IN (" + CodesTitreGratuit() + ")");
      transaction.Valider();
    }
    // The detail file and the cells are both built from FRangs, so they must see the same ranks:
    // nothing may change the map between the two lines.
    Detail("2072C3_DET2-1", Annee, LignesDetailTitreGratuit(FRangs), Sauvegarde);
    for (const TCelluleExtra& c : CellulesTitreGratuit(FRangs)) Cellule(c);
  }

  TGenererEcritureAssistant& Generateur() { return FGenerateur; }

private:
  // Six rows or fewer: the dossier's detail file goes; more: it is written from the year's template with the rows.
  static void Detail(const std::string& Nom, int32_t Annee, const std::vector<TLigneDetail2072>& Lignes, TSauvegarde2072& Sauvegarde) {
    const std::string fichier = FichierDossier2072(Nom, Annee);
    // Must come before both outcomes below, as one removes the file and the other overwrites it.
    Sauvegarde.Fichier(fichier);
    if (Lignes.size() <= 6) {
      std::error_code erreur;
      std::filesystem::remove(fichier, erreur);
      return;
    }
    TKELDataBase& temp = KELBdd::ObtenirBase("DB_TEMP");
    std::string structure;
    // The year's template is loaded into the temporary table and its column definitions come back
    // in structure, which serves twice: to filter the columns below and to export in the same
    // layout. The file name is looked up without regard to case.
    ImporterDonneesEtat(temp, KELFichier::TrouverSansCasse(ParametrageCommun().RepEtat + "/" + std::to_string(Annee) + "/" + Nom + ".det"),
                        TableDetail2072, structure);
    std::vector<std::string> colonnes;
    // Keeps the first word of a definition in upper case: "vre_num INTEGER" would give "VRE_NUM".
    // A definition without a space is taken whole.
    for (const std::string& d : DefinitionsColonnesEtat(structure)) colonnes.push_back(AnsiUpperCase(d.substr(0, d.find(' '))));
    for (const TLigneDetail2072& l : Lignes) {
      std::string champs = "VRE_NUM, VRE_TYPE", valeurs = std::to_string(l.Position) + ", " + Litteral2072("B");
      for (const auto& [colonne, valeur] : l.Valeurs) {
        // A value whose column is not in this year's template is dropped, since naming it would
        // make the INSERT fail.
        if (std::find(colonnes.begin(), colonnes.end(), colonne) == colonnes.end()) continue;
        champs += ", " + colonne;
        valeurs += ", " + Litteral2072(valeur);
      }
      KELBdd::ExecuterSQL(temp, Format("INSERT INTO %s (%s) VALUES (%s)", TableDetail2072, champs, valeurs));
    }
    ExporterDonneesEtat(fichier, temp, TableDetail2072, structure);
  }

  TGenererEcritureAssistant FGenerateur;
  std::map<int32_t, int32_t> FRangs;
};

// The order by code decides the numbering of a full generation: codes 3, 5 and 9 get the indexes
// 1, 2 and 3.
std::vector<int32_t> CodesImmeubles() {
  std::vector<int32_t> codes;
  std::unique_ptr<TKELQuery> q = KELBdd::CreerRequete(BaseGeneration2072, "SELECT IMM_CODE FROM IMMEUBLE ORDER BY IMM_CODE");
  for (; !q->Eof(); q->Next()) codes.push_back(q->FieldByName("IMM_CODE").AsInteger());
  return codes;
}

// The index after the highest of the "NUM" building cells, 1 when there is none.
int32_t IndexSuivant() {
  int32_t maximum = 0;
  std::unique_ptr<TKELQuery> q = KELBdd::CreerRequete(
      BaseGeneration2072, "SELECT EC_CODE FROM EXTRA_COMPTABLE WHERE EC_CODE LIKE " + Litteral2072("72CA1°%NUM"));
  for (; !q->Eof(); q->Next()) {
    // Cut by characters and not by bytes, since "°" takes two bytes in UTF-8. A code whose three
    // characters are not all digits is passed over; with "004" and "007" present, the next index
    // is 8. Gaps are not filled.
    const std::string n = utf8::Milieu(q->FieldByName("EC_CODE").AsString(), 6, 3);
    if (n.size() == 3 && n.find_first_not_of("0123456789") == std::string::npos) maximum = std::max(maximum, std::stoi(n));
  }
  return maximum + 1;
}

}  // namespace

// Code 0 regenerates every building, a code with a rank of 0 or more redoes that building in
// place, and a code with a negative rank adds it after the user agrees. The result is true once
// the transfer has written the values; a refusal or an abandoned transfer gives false.
bool GenererExtras2072(int32_t CodeImmeuble, int32_t Rang) {
  if (CodeImmeuble != 0 && Rang < 0 &&
      KelMessageDlg::Afficher("L'immeuble selectionné n'a pas été trouvé dans les extra comptables, voulez-vous le générer ?",
                              mtWarning, mbYesNo) != mrYes)
    return false;
  // Read before the deletions below, which remove the rows of the former numbering; the buildings
  // need their earlier index to have their accounts reference updated.
  const std::map<int32_t, int32_t> anterieurs = IndexImmeublesExistants();
  TSauvegarde2072 sauvegarde;
  TGeneration2072 generation;
  bool ecrit = false;
  try {
    TAttente attente("AttenteExtras2072");
    attente.SetTitre("Patientez");
    attente.SetTexte("Traitement en cours...");
    attente.SurTraitement = [&](TAttente*) {
      if (CodeImmeuble == 0) {
        KELBdd::ExecuterSQL(BaseGeneration2072, "DELETE FROM EXTRA_COMPTABLE WHERE EC_CODE LIKE " + Litteral2072("72CA1%"));
        int32_t index = 0;
        for (const int32_t code : CodesImmeubles()) generation.Immeuble(code, ++index, anterieurs);
      } else if (Rang >= 0) {
        SupprimerExtrasImmeuble(Rang);
        generation.Immeuble(CodeImmeuble, Rang, anterieurs);
      } else {
        generation.Immeuble(CodeImmeuble, IndexSuivant(), anterieurs);
      }
      // The annexes are made for the year and the one before, two detail files for each. They come
      // after the buildings, whose new ranks they use.
      const int32_t annee = MillesimeEtats("2050-1");
      for (const int32_t a : {annee, annee - 1}) {
        generation.ListeImmeubles(a, sauvegarde);
        generation.TitreGratuit(a, sauvegarde);
      }
    };
    attente.Executer();
    // The preview opens after the waiting window has finished its work, and the transfer follows
    // it.
    generation.Generateur().Previsualiser();
    ecrit = generation.Generateur().Transfert();
  } catch (...) {
    // The deletions were made before the preview, so a failure at any later step must put the rows
    // and files back before the error goes on to the caller.
    sauvegarde.Restaurer();
    throw;
  }
  if (!ecrit) sauvegarde.Restaurer();
  return ecrit;
}

}  // namespace kel
