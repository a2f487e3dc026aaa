// The update steps of the booklet and tax-form models (see EtapesModeles.h).
#include "data/migration/EtapesModeles.h"

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "data/KELBdd.h"
#include "data/U_KELDAL.h"
#include "data/U_KELQuery.h"
#include "booklet/SelectionsModele.h"
#include "data/migration/TExecuterDB.h"
#include "data/migration/TMiseAJourInfosModele.h"
#include "dossier/SecuriteDossier.h"
#include "dossier/U_UtilsGestionInitBDD.h"
#include "dossier/U_UtilsGestionParametrage.h"
#include "foundation/Format.h"
#include "foundation/KELChaine.h"
#include "foundation/KELFichier.h"
#include "foundation/KELListes.h"
#include "foundation/log/EGestion.h"

namespace kel {

namespace {

namespace fs = std::filesystem;

// The database object of a step, closed when the step ends, whatever happens.
struct TBaseEtapeModeles {
  // Owned by the step for the length of its Executer. The object is declared first there, so the
  // queries created on it later are destroyed before it closes.
  TKELDataBase Base;
  explicit TBaseEtapeModeles(const std::string& Alias) {
    Base.SetName(Alias);
    Base.SetDatabaseName(Alias);
  }
  // Also covers a connection that fails: the object is fully built before ConnecterDossier throws,
  // so the destructor still runs.
  ~TBaseEtapeModeles() { Base.Close(); }
};

// The cabinet and dossier codes are derived from the path itself, so Param must follow the dossier
// path layout. A refused connection throws here, before the step has changed a line.
void ConnecterDossier(TBaseEtapeModeles& Etape, const std::string& Fichier) {
  std::string cabinet, dossier;
  ExtraireCabinetDossier(Fichier, cabinet, dossier);
  if (!InitBDDDossier(cabinet, dossier, &Etape.Base, Fichier, false))
    throw EGestion(Format("Erreur de connexion à la base %s !", Fichier));
}

// The file comes from the commons folder of the settings, so the steps that use this function
// ignore Param.
void ConnecterCommun(TBaseEtapeModeles& Etape, const std::string& NomFichier) {
  const std::string fichier = KELFichier::TrouverSansCasse(ParametrageCommun().RepCommun + "/" + NomFichier);
  InitBDD(&Etape.Base, fichier, false);
}

// A copy of one INFOS_MODELE row, detached from the query. ImCode is the key used to change or
// delete exactly this row later; Info holds the whole text, "SELECTION=" and the fields separated
// by semicolons.
struct TLigneModele {
  int32_t ImCode;
  int32_t ModCode;
  std::string Info;
};

// Reads everything into memory before returning, so callers may change the table while they walk
// the result. The order keeps the lines of one model side by side, which TMajInfosModele2079CIOP
// needs to see where a model ends. In Motif, * stands for any run of characters and ? for exactly
// one.
std::vector<TLigneModele> LireLignes(TKELDataBase& Base, const std::string& Motif) {
  std::vector<TLigneModele> lignes;
  std::unique_ptr<TKELQuery> q = KELBdd::CreerRequete(
      Base, "SELECT IM_CODE, MOD_CODE, IM_INFO FROM INFOS_MODELE WHERE IM_INFO LIKE " + EntreGuillemetsDoubles(Motif) +
                " ORDER BY MOD_CODE, IM_CODE");
  for (; !q->Eof(); q->Next())
    lignes.push_back({q->FieldByName("IM_CODE").AsInteger(), q->FieldByName("MOD_CODE").AsInteger(),
                      q->FieldByName("IM_INFO").AsString()});
  return lignes;
}

bool ExisteLigne(TKELDataBase& Base, const std::string& Motif) {
  std::unique_ptr<TKELQuery> q =
      KELBdd::CreerRequete(Base, "SELECT IM_CODE FROM INFOS_MODELE WHERE IM_INFO LIKE " + EntreGuillemetsDoubles(Motif));
  return !q->Eof();
}

// Acts on all models of the base at once; a pattern without a match deletes nothing.
void SupprimerLignes(TKELDataBase& Base, const std::string& Motif) {
  KELBdd::ExecuterSQL(Base, "DELETE FROM INFOS_MODELE WHERE IM_INFO LIKE " + EntreGuillemetsDoubles(Motif));
}

// The distinct models that hold a line of Motif, in the order of their codes.
std::vector<int32_t> ModelesAvec(TKELDataBase& Base, const std::string& Motif) {
  // Filled completely before returning, because the callers insert, update or delete lines of the
  // same table while looping over the models.
  std::vector<int32_t> modeles;
  std::unique_ptr<TKELQuery> q = KELBdd::CreerRequete(
      Base, "SELECT DISTINCT MOD_CODE FROM INFOS_MODELE WHERE IM_INFO LIKE " + EntreGuillemetsDoubles(Motif) +
                " ORDER BY MOD_CODE");
  for (; !q->Eof(); q->Next()) modeles.push_back(q->FieldByName("MOD_CODE").AsInteger());
  return modeles;
}

// A selection line of Code added after the last selection line of Modele.
void AjouterSelectionEnFin(TKELDataBase& Base, int32_t Modele, const std::string& Code) {
  // If the last position reads 12, the new line gets 13.
  const int32_t position = ValeurPosition(DernierePositionModele(Base, Modele)) + 1;
  AjouterLigneModele(Base, Modele, LigneSelection(Code, LibelleEtat(Code), std::to_string(position)));
}

// In each model holding a line of Motif: the first such line becomes the page Remplace (its position kept)
// and the page Ajoute follows the model's last selection line.
void RemplacerPremiereEtAjouter(TKELDataBase& Base, const std::string& Motif, const std::string& Remplace,
                                const std::string& Ajoute) {
  for (const int32_t modele : ModelesAvec(Base, Motif)) {
    int32_t imCode = 0;
    std::string info;
    {
      // The query lives in its own block so that it is released before the update of the same
      // table. Ordering by key defines which line counts as the first.
      std::unique_ptr<TKELQuery> q = KELBdd::CreerRequete(
          Base, Format("SELECT IM_CODE, IM_INFO FROM INFOS_MODELE WHERE MOD_CODE = %d AND IM_INFO LIKE %s ORDER BY IM_CODE",
                       modele, EntreGuillemetsDoubles(Motif)));
      if (q->Eof()) continue;
      imCode = q->FieldByName("IM_CODE").AsInteger();
      info = q->FieldByName("IM_INFO").AsString();
    }
    // The update goes by key, so other lines of the model that match Motif stay as they are. With
    // the first match at position 7, the page Remplace takes position 7 and the page Ajoute goes
    // after the last line.
    KELBdd::ExecuterSQL(Base, Format("UPDATE INFOS_MODELE SET IM_INFO = %s WHERE IM_CODE = %d",
                                     EntreGuillemetsDoubles(LigneSelection(Remplace, LibelleEtat(Remplace),
                                                                           PositionSelection(info))),
                                     imCode));
    AjouterSelectionEnFin(Base, modele, Ajoute);
  }
}

// The base code, then the sixteen numbered ones, then the parent company's.
void ActualiserAnnexesNumerotees(TKELDataBase& Base, const std::string& Code) {
  // For "C2065TER" this makes 18 calls: C2065TER, C2065TER1 to C2065TER16, then C2065TER_MERE.
  ActualiserSelection(Base, Code);
  for (int n = 1; n <= 16; ++n) ActualiserSelection(Base, Code + std::to_string(n));
  ActualiserSelection(Base, Code + "_MERE");
}

}  // namespace

// ---- Statement codes and forms ---------------------------------------------------------------------------

void TMajInfosModele2079CIOP::Executer() {
  TBaseEtapeModeles etape("DB_MAJ_D_COMPTA");
  ConnecterDossier(etape, Param);
  TKELDataBase& base = etape.Base;
  // The old C2079CIOP2_ lines are the sign that the base is still to be converted. They are gone
  // after a full run, so a second run stops here.
  if (!ExisteLigne(base, "SELECTION=C2079CIOP2_*")) return;
  const std::vector<TLigneModele> lignes = LireLignes(base, "SELECTION=C2079CIOP*");
  // The new lines are written before the lines read are deleted (by their keys): a step cut short leaves
  // lines twice, never a model without its pages.
  const auto finirModele = [&](int32_t Modele, int32_t& Compteur) {
    AjouterLigneModele(base, Modele,
                       Format("SELECTION=C2079CIOPP3;2079CIOP - Ct d'impôt IOM secteur productif Page 2;-1;-1;%d;;Vrai;;;Vrai",
                              Compteur++));
    AjouterLigneModele(base, Modele,
                       Format("SELECTION=C2079CIOPP3_DET%s;2079CIOP - Détail liste des %s;-1;-1;%s;;Vrai;;;Vrai", "1",
                              "sociétés", std::to_string(Compteur++)));
    AjouterLigneModele(base, Modele,
                       Format("SELECTION=C2079CIOPP3_DET%s;2079CIOP - Détail liste des %s;-1;-1;%s;;Vrai;;;Vrai", "2",
                              "associés", std::to_string(Compteur++)));
  };
  int32_t compteur = 0;
  for (size_t i = 0; i < lignes.size(); ++i) {
    const TLigneModele& l = lignes[i];
    // Searching backwards from position 0 tests the start of the text only. The old second-page
    // lines are not copied; being in the list read, they are still deleted at the end.
    if (UpperCase(l.Info).rfind("SELECTION=C2079CIOP2_", 0) != 0) {
      std::string reste = l.Info;
      // Each call cuts the first field off reste. The code keeps its "SELECTION=" prefix, which is
      // why none is added when the line is rebuilt.
      const std::string code = KELChaine::ExtraireEltSyntaxical(reste, ';');
      const std::string libelle = KELChaine::ExtraireEltSyntaxical(reste, ';');
      AjouterLigneModele(base, l.ModCode, code + ";" + libelle + ";-1;-1;" + std::to_string(compteur++) + ";;Vrai;;;Vrai");
    }
    // The last line is tested first, so the index i + 1 is never read past the end. Example: a
    // model with C2079CIOP and one C2079CIOP2_ line gets C2079CIOP at 0, then the three added
    // pages at 1, 2 and 3, and the next model starts from 0 again.
    if (i + 1 == lignes.size() || lignes[i + 1].ModCode != l.ModCode) {
      finirModele(l.ModCode, compteur);
      compteur = 0;
    }
  }
  // Deleting by the pattern would not do here: the lines just written also begin with
  // SELECTION=C2079CIOP and would go too.
  for (const TLigneModele& l : lignes)
    KELBdd::ExecuterSQL(base, Format("DELETE FROM INFOS_MODELE WHERE IM_CODE = %d", l.ImCode));
}

void TMajRemplacerEtaCodeInfosModeleDossier::Executer() {
  TBaseEtapeModeles etape("DB_MAJ_D_COMPTA");
  ConnecterDossier(etape, Param);
  TMiseAJourInfosModele().ChangerCodeEtatInfosModele(etape.Base);
}

void TMajRemplacerEtaCodeInfosModeleCommun::Executer() {
  TBaseEtapeModeles etape("DB_MAJ_C_COMPTA");
  ConnecterCommun(etape, "C_COMPTA.MDB");
  TMiseAJourInfosModele().ChangerCodeEtatInfosModele(etape.Base);
}

void TMajChangerEtaCodePlaqPers::Executer() {
  TBaseEtapeModeles etape("DB_MAJ_C_PLAQPERS");
  ConnecterCommun(etape, "C_PLAQPERS.MDB");
  TKELDataBase& base = etape.Base;
  const std::span<const TEtatCode> table = TableEtatsCodes();
  // A COUNT without grouping returns one row even when nothing matches, so the field is read
  // without testing Eof.
  const auto compter = [&](const std::string& Table, const std::string& Code) {
    std::unique_ptr<TKELQuery> q =
        KELBdd::CreerRequete(base, "SELECT COUNT(*) AS NB FROM " + Table + " WHERE ETA_CODE = " + EntreGuillemetsDoubles(Code));
    return q->FieldByName("NB").AsInteger();
  };
  for (size_t i = 0; i < table.size(); ++i) {
    const std::string ancien = table[i].Ancien;
    // An entry with an empty old code is not a replacement of its own; it gives the second new
    // code of the entry before it.
    if (ancien.empty()) continue;
    const std::string nouveau = table[i].Nouveau;
    // Example: the entries A to B and (empty) to C mean that A becomes B and that C is added to
    // the same chain. Only the next entry is looked at, and the index test comes first so that the
    // last entry does not read past the table.
    const TEtatCode* suite = i + 1 < table.size() && *table[i + 1].Ancien == '\0' ? &table[i + 1] : nullptr;
    if (compter("ETAT_REGROUPEMENT", ancien) > 0)
      KELBdd::ExecuterSQL(base, "UPDATE ETAT_REGROUPEMENT SET ETA_CODE = " + EntreGuillemetsDoubles(nouveau) +
                                    " WHERE ETA_CODE = " + EntreGuillemetsDoubles(ancien));
    if (compter("ETAT_ENCHAINEMENT", ancien) == 0) continue;
    if (suite == nullptr) {
      KELBdd::ExecuterSQL(base, "UPDATE ETAT_ENCHAINEMENT SET ETA_CODE = " + EntreGuillemetsDoubles(nouveau) +
                                    " WHERE ETA_CODE = " + EntreGuillemetsDoubles(ancien));
      continue;
    }
    // The rows are collected first because the loop below changes the very ETA_CODE this query
    // selects on.
    std::vector<std::pair<int32_t, std::string>> chaines;
    {
      std::unique_ptr<TKELQuery> q = KELBdd::CreerRequete(
          base, "SELECT EE_CODE, ENC_CODE FROM ETAT_ENCHAINEMENT WHERE ETA_CODE = " + EntreGuillemetsDoubles(ancien) +
                    " ORDER BY EE_CODE");
      for (; !q->Eof(); q->Next()) chaines.emplace_back(q->FieldByName("EE_CODE").AsInteger(), q->FieldByName("ENC_CODE").AsString());
    }
    for (const auto& [eeCode, chaine] : chaines) {
      KELBdd::ExecuterSQL(base, Format("UPDATE ETAT_ENCHAINEMENT SET ETA_CODE = %s WHERE EE_CODE = %d",
                                       EntreGuillemetsDoubles(nouveau), eeCode));
      int32_t ordre = 0, cle = 0;
      {
        // The added page goes to the end of its chain, not directly after the replaced one: with a
        // highest order of 7 it gets 8.
        std::unique_ptr<TKELQuery> q = KELBdd::CreerRequete(
            base, "SELECT MAX(EE_ORDRE) AS ORDRE FROM ETAT_ENCHAINEMENT WHERE ENC_CODE = " + EntreGuillemetsDoubles(chaine));
        if (!q->FieldByName("ORDRE").IsNull()) ordre = q->FieldByName("ORDRE").AsInteger();
      }
      {
        // The table does not number its rows: the added one takes the next key.
        std::unique_ptr<TKELQuery> q = KELBdd::CreerRequete(base, "SELECT MAX(EE_CODE) AS CLE FROM ETAT_ENCHAINEMENT");
        // Read again for each chain, since the insertion of the previous round has used a key:
        // after 120 the rows take 121, then 122.
        if (!q->FieldByName("CLE").IsNull()) cle = q->FieldByName("CLE").AsInteger();
      }
      KELBdd::ExecuterSQL(base, Format("INSERT INTO ETAT_ENCHAINEMENT (EE_CODE, ENC_CODE, ETA_CODE, EE_ORDRE) VALUES (%d, %s, %s, %d)",
                                       cle + 1, EntreGuillemetsDoubles(chaine), EntreGuillemetsDoubles(suite->Nouveau),
                                       ordre + 1));
    }
  }
}

// Removes the 2021 detail file only when its second line has the 38 separators of a 39-field row.
// A missing file, a file with fewer than two lines or another field count leaves everything in
// place.
void TMajSupp2072C10::Executer() {
  const std::string fichier =
      KELFichier::TrouverSansCasse(fs::path(Param).parent_path().string() + "/2072C10_DET1-1_2021.det");
  std::error_code ec;
  if (!fs::is_regular_file(fichier, ec)) return;
  std::string seconde;
  {
    // The block closes the stream before the removal below, because Windows normally refuses to
    // delete a file that is still open.
    std::ifstream lu(fichier, std::ios::binary);
    std::string premiere;
    if (!std::getline(lu, premiere) || !std::getline(lu, seconde)) return;
  }
  if (!seconde.empty() && seconde.back() == '\r') seconde.pop_back();
  if (std::count(seconde.begin(), seconde.end(), ';') == 38) fs::remove(fichier, ec);
}

// ---- Model selection lines ------------------------------------------------------------------------------------

void TMajModel2013::Executer() {
  TBaseEtapeModeles etape("DB_MAJ_D_COMPTA");
  ConnecterDossier(etape, Param);
  TKELDataBase& base = etape.Base;
  std::string cabinet, dossier;
  ExtraireCabinetDossier(Param, cabinet, dossier);
  std::string regime;
  {
    std::unique_ptr<TKELQuery> q = KELBdd::CreerRequete(
        "DB_C_COMMUN", "SELECT PR_CODE FROM DOSSIER WHERE CAB_CODE = " + EntreGuillemetsDoubles(cabinet) +
                           " AND DOS_CODE = " + EntreGuillemetsDoubles(dossier));
    if (!q->Eof()) regime = UpperCase(Trim(q->FieldByName("PR_CODE").AsString()));
  }
  // Stays empty for a regime not listed here or a dossier not found in the commons; the OG lines
  // are then removed below without new ones taking their place.
  std::string liste;
  if (regime == "BIC")
    liste = "OGBIC00,OGBIC01,OGBIC02,OGBIC03,OGBIC03_DET1,OGBIC03_DET2,OGBIC03_DET10,OGBIC03_DET3,OGBIC03_DET4,"
            "OGBIC03_DET5,OGBIC03_DET6,OGBIC03_DET7,OGBIC03_DET8,OGBIC03_DET9,OGBIC04,OGBIC05";
  else if (regime == "AGR")
    liste = "OGBA00,OGBA01,OGBA02,OGBA03,OGBA03_DET1,OGBA03_DET2,OGBA03_DET10,OGBA03_DET3,OGBA03_DET4,OGBA03_DET5,"
            "OGBA03_DET6,OGBA03_DET7,OGBA03_DET8,OGBA03_DET9,OGBA04,OGBA05,OGBA06,OGBA06_DET1,OGBA06_DET3,OGBA06_DET2,"
            "OGBA07,OGBA03_DET1";
  else if (regime == "BNC" || regime == "BNA" || regime == "NOT")
    liste = "OGBNC00,OGBNC01,OGBNC02,OGBNC03,OGBNC04,OGBNC05,OGBNC05_DET1,OGBNC05_DET2,OGBNC05_DET10,OGBNC05_DET3,"
            "OGBNC05_DET4,OGBNC05_DET5,OGBNC05_DET6,OGBNC05_DET7,OGBNC05_DET8,OGBNC05_DET9,OGBNC06,OGBNC07,OGBNC08";
  std::vector<std::string> codes;
  for (std::string reste = liste; !reste.empty();) codes.push_back(KELChaine::ExtraireEltSyntaxical(reste, ','));

  // Must be read before the deletion, which erases the only trace of which models held OG pages.
  const std::vector<int32_t> modeles = ModelesAvec(base, "SELECTION=OG*");
  if (!modeles.empty()) SupprimerLignes(base, "SELECTION=OG*");
  for (const int32_t modele : modeles) {
    // Taken after the deletion, so the new pages follow the lines that remain. With a last
    // position of 20, the 16 pages of the BIC list take 21 to 36.
    int32_t position = ValeurPosition(DernierePositionModele(base, modele));
    for (const std::string& code : codes)
      AjouterLigneModele(base, modele, LigneSelection(code, LibelleEtat(code), std::to_string(++position)));
  }
  SupprimerLignes(base, "SELECTION=C2072C6_DET3*");
  SupprimerLignes(base, "SELECTION=C2072C6_DET4*");
  RemplacerPremiereEtAjouter(base, "SELECTION=C2072C4_DET2*", "C2072C8", "C2072C8_DET1");
  ActualiserSelection(base, "C2072C5");
  ActualiserSelection(base, "C2072C6");
  RemplacerPremiereEtAjouter(base, "SELECTION=C2072S4_DET2*", "C2072S5", "C2072S5_DET1");
}

void TMajModel2014::Executer() {
  TBaseEtapeModeles etape("DB_MAJ_D_COMPTA");
  ConnecterDossier(etape, Param);
  TKELDataBase& base = etape.Base;
  // C2072C8_DET1 is the page TMajModel2013 adds, so the models found here are those that already
  // have the building pages of that step.
  for (const int32_t modele : ModelesAvec(base, "SELECTION=C2072C8_DET1*")) AjouterSelectionEnFin(base, modele, "C2072C9");
  ActualiserSelection(base, "C2072C5");
  ActualiserSelection(base, "C2072C6");
  for (const int32_t modele : ModelesAvec(base, "SELECTION=C2072S4_DET1*")) AjouterSelectionEnFin(base, modele, "C2072S6");
  ActualiserSelection(base, "C2072S5");
  ActualiserAnnexesNumerotees(base, "C2065TER");
}

void TMajModel2015::Executer() {
  TBaseEtapeModeles etape("DB_MAJ_D_COMPTA");
  ConnecterDossier(etape, Param);
  ActualiserAnnexesNumerotees(etape.Base, "C2065TER");
}

void TMajModel2016::Executer() {
  TBaseEtapeModeles etape("DB_MAJ_D_COMPTA");
  ConnecterDossier(etape, Param);
  TKELDataBase& base = etape.Base;
  // A SIRET number has 14 digits, of which the first nine are the SIREN: 12345678900012 becomes
  // 123456789. A text of nine characters or fewer is unchanged, so repeating the step alters
  // nothing more.
  for (const char* motif : {"72CA81°???SIRET", "72CA21°???SIRET", "72CA8°???L7*", "72CA2°???L7*"})
    KELBdd::ExecuterSQL(base, "UPDATE EXTRA_COMPTABLE SET EC_LIB = LEFT(EC_LIB, 9) WHERE EC_CODE LIKE " +
                                  EntreGuillemetsDoubles(motif));
  for (const char* motif :
       {"SELECTION=C2072SA1_I??_P2*", "SELECTION=C2072SA1_I°???_P2*", "SELECTION=C2072S4*", "SELECTION=C2072S6*",
        "SELECTION=C2072SA2_A??_P3*", "SELECTION=C2072SA2_A???_P3*", "SELECTION=C2072SA2_A°???_P3*",
        "SELECTION=C2072CA1_I??_P2*", "SELECTION=C2072CA1_I???_P2*", "SELECTION=C2072CA1_I°???_P2*"})
    SupprimerLignes(base, motif);
  ActualiserSelection(base, "C2072S5");
  // The semicolon in the patterns ends the code, so a longer code that merely begins with such a
  // page is not matched. Code and position are kept; only the label and the rest of the line are
  // rebuilt.
  for (const char* motif : {"SELECTION=C2072CA1_I??_p3;*", "SELECTION=C2072CA1_I??_p4;*", "SELECTION=C2072CA1_I???_p3;*",
                            "SELECTION=C2072CA1_I???_p4;*"}) {
    for (const TLigneModele& l : LireLignes(base, motif)) {
      const std::string code = CodeSelection(l.Info);
      KELBdd::ExecuterSQL(base, Format("UPDATE INFOS_MODELE SET IM_INFO = %s WHERE IM_CODE = %d",
                                       EntreGuillemetsDoubles(LigneSelection(code, LibelleEtat(code), PositionSelection(l.Info))),
                                       l.ImCode));
    }
  }
  ActualiserAnnexesNumerotees(base, "C2031TER");
}

// Only removes lines. The remaining ones are not renumbered, so their positions may have gaps.
void TMajModel042016::Executer() {
  TBaseEtapeModeles etape("DB_MAJ_D_COMPTA");
  ConnecterDossier(etape, Param);
  TKELDataBase& base = etape.Base;
  SupprimerLignes(base, "SELECTION=C2079ASDM_P*");
  SupprimerLignes(base, "SELECTION=C2079AM3_DET*");
  SupprimerLignes(base, "SELECTION=C2079FCEM*");
}

}  // namespace kel
