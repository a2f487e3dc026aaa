// The booklet models of the generation screen (see U_ModelesChoixEnch.h).
#include "booklet/screen/U_ModelesChoixEnch.h"

#include <memory>
#include <utility>

#include "booklet/SelectionsModele.h"
#include "booklet/engine/U_ModelesPlaquette.h"
#include "booklet/screen/U_BibliothequeEnchainements.h"
#include "data/KELBdd.h"
#include "data/TTransactionEcriture.h"
#include "data/U_KELDAL.h"
#include "data/U_KELQuery.h"
#include "data/U_KELTable.h"
#include "dossier/DataModuleBDDCompta.h"
#include "dossier/DataModuleBDDCommun.h"
#include "dossier/context/ContexteDossier.h"
#include "foundation/Conversions.h"
#include "foundation/Format.h"
#include "foundation/KELValSQL.h"
#include "foundation/Utf8.h"
#include "foundation/log/EGestion.h"
#include "foundation/log/U_KELLog.h"

namespace kel {

namespace {

// The characters MODELE.MOD_LIB holds.
constexpr size_t LongueurLibelleModele = 128;

// An absent column reads as an empty string, and surrounding blanks are dropped so that the
// criteria can be compared exactly.
std::string Texte(TKELQuery& Q, const char* Nom) {
  TField* f = Q.FindField(Nom);
  return f == nullptr ? std::string() : Trim(f->AsString());
}
// An absent column and a null mark both count as false.
bool Booleen(TKELQuery& Q, const char* Nom) {
  TField* f = Q.FindField(Nom);
  return f != nullptr && !f->IsNull() && f->AsBoolean();
}
// A dossier letter that was never filled in (zero or a space) becomes an empty text. For example,
// TousOuEgal("R", "") is false, so only a "T" criterion, or an empty one, accepts such a dossier.
std::string Lettre(char C) { return C == '\0' || C == ' ' ? std::string() : std::string(1, C); }
// "*" accepts every dossier, even one with no value. An empty Valeur needs its own test because
// find("") succeeds at position 0 and would otherwise match any list.
bool Contient(const std::string& Liste, const std::string& Valeur) {
  return Liste == "*" || (!Valeur.empty() && Liste.find(Valeur) != std::string::npos);
}
bool TousOuEgal(const std::string& Critere, const std::string& Valeur) { return Critere == "T" || Critere == Valeur; }

}  // namespace

// Gathers what ModeleCabinetCompatible compares with a firm model, from the dossier context, the
// DOSSIER row and the accounting parameters. A source with nothing to give leaves its field empty,
// or false for the centre, so no exception is raised here for a missing row or column.
TCriteresModeleCabinet CriteresModeleCabinetEnCours() {
  TCriteresModeleCabinet c;
  const TEnregDossier& d = DataModuleBDDCommun().EnregDossier();
  c.PlanReference = PlanReferenceDossier();
  c.RegimeFiscal = RegimeFiscalDossier();
  c.Imposition = ImpositionDossier();
  c.GroupeType = d.DOS_GRP_TYPE;
  {
    std::unique_ptr<TKELQuery> q = KELBdd::CreerRequete(
        "DB_C_COMMUN", "SELECT DOS_NAF FROM DOSSIER WHERE (CAB_CODE = " + KELValSQLJet::Instance().Texte(d.CAB_CODE) +
                           ") AND (DOS_CODE = " + KELValSQLJet::Instance().Texte(d.DOS_CODE) + ")");
    // With no DOSSIER row Naf stays empty, and then only models whose activity list is "*" suit
    // the dossier.
    if (!q->Eof()) c.Naf = Texte(*q, "DOS_NAF");
  }
  // The approved centre is kept in the accounting parameters.
  TKELTable* p = DataModuleBDDCompta().TablePARAMETRE();
  TField* oga = p == nullptr ? nullptr : p->FindField("PAR_ID_OGA");
  c.CentreAgree = oga != nullptr && !oga->IsNull() && !Trim(oga->AsString()).empty();
  return c;
}

// Every criterion must hold. A model with Naf "*", PrCode "*", Imp "S" and "T" elsewhere suits a
// dossier whose Imposition is 'S' and is refused for 'R'. An empty activity or plan list suits no
// dossier, since Contient finds nothing in it.
bool ModeleCabinetCompatible(const TModeleChoixEnch& M, const TCriteresModeleCabinet& D) {
  if (!Contient(M.Naf, D.Naf) || !Contient(M.PrCode, D.PlanReference)) return false;
  if (!TousOuEgal(M.Imp, Lettre(D.Imposition)) || !TousOuEgal(M.RegFisc, D.RegimeFiscal) ||
      !TousOuEgal(M.GrpType, Lettre(D.GroupeType)))
    return false;
  // "A" wants a dossier with an approved centre and "S" one without; any other value, "T"
  // included, sets no condition.
  if (M.Oga == "A") return D.CentreAgree;
  if (M.Oga == "S") return !D.CentreAgree;
  return true;
}

// Returns 0 when PARAMETRE has no row or holds no number. ChoisirModeleOuverture takes 0 as "open
// on the dossier's own models", which is also what MemoriserModele writes for a dossier model.
int32_t ModeleCabinetDossier() {
  // PAR_MOD_CAB is not among the columns the data module's PARAMETRE keeps.
  std::unique_ptr<TKELQuery> q = KELBdd::CreerRequete("DB_D_COMPTA", "SELECT PAR_MOD_CAB FROM PARAMETRE");
  int32_t code = 0;
  // A code that is no number names no firm model.
  if (!q->Eof() && !TryStrToInt(Trim(q->FieldByName("PAR_MOD_CAB").AsString()), code)) code = 0;
  return code;
}

TModelesChoixEnch::TModelesChoixEnch(TBibliothequeEnchainements& Bibliotheque, TSelectionEtats& Selection,
                                     IReglagesModele& Reglages)
    : B(Bibliotheque), S(Selection), R(Reglages) {}

// The alias is looked up again at each call, so a switch made by AffecterBaseTable applies to the
// very next read or write.
TKELDataBase& TModelesChoixEnch::Base() const { return KELBdd::ObtenirBase(FBDDModele); }

// The flag, the base alias and the selection's own flag must change together, so go through here
// rather than setting one alone. Nothing is loaded: ModeleEnCours and LibelleModele still describe
// the previous model until a load or a save.
void TModelesChoixEnch::AffecterBaseTable(bool ModeleDossier) {
  FModeleDossier = ModeleDossier;
  FBDDModele = ModeleDossier ? "DB_D_COMPTA" : "DB_C_COMPTA";
  S.ModeleDossier = ModeleDossier;
}

// Dossier models are all returned and the criteria are ignored for them; firm models are kept only
// when they suit the dossier. The rows come in code order, which ChoisirModeleOuverture relies on
// when it falls back on the first one.
std::vector<TModeleChoixEnch> ModelesDuType(bool ModeleDossier, const TCriteresModeleCabinet& Dossier) {
  std::vector<TModeleChoixEnch> liste;
  std::unique_ptr<TKELQuery> q = KELBdd::CreerRequete(
      ModeleDossier ? "DB_D_COMPTA" : "DB_C_COMPTA",
      "SELECT MOD_CODE, MOD_LIB, MOD_DEFAUT, MOD_DER, MOD_NAF, PR_CODE, MOD_IMP, MOD_REG_FISC, MOD_GRP_TYPE, "
      "MOD_OGA FROM MODELE ORDER BY MOD_CODE");
  // The model's criteria, by their columns.
  static constexpr std::pair<std::string TModeleChoixEnch::*, const char*> criteres[] = {
      {&TModeleChoixEnch::Naf, "MOD_NAF"},          {&TModeleChoixEnch::PrCode, "PR_CODE"},
      {&TModeleChoixEnch::Imp, "MOD_IMP"},          {&TModeleChoixEnch::RegFisc, "MOD_REG_FISC"},
      {&TModeleChoixEnch::GrpType, "MOD_GRP_TYPE"}, {&TModeleChoixEnch::Oga, "MOD_OGA"}};
  for (; !q->Eof(); q->Next()) {
    TModeleChoixEnch m;
    m.Code = q->FieldByName("MOD_CODE").AsInteger();
    m.Libelle = q->FieldByName("MOD_LIB").AsString();
    m.Defaut = Booleen(*q, "MOD_DEFAUT");
    m.Dernier = Booleen(*q, "MOD_DER");
    for (const auto& [champ, colonne] : criteres) m.*champ = Texte(*q, colonne);
    if (ModeleDossier || ModeleCabinetCompatible(m, Dossier)) liste.push_back(std::move(m));
  }
  return liste;
}

std::vector<TModeleChoixEnch> TModelesChoixEnch::Modeles() const { return ModelesDuType(FModeleDossier, CriteresCabinet); }

// Replaces the selection and the settings with those of one model. The code is looked up in the
// filtered list, so a firm model that does not suit the dossier is refused like an unknown one.
// With no model at all there is no exception: the selection is simply emptied. The refusal comes
// before Vider, so the current selection survives it.
void TModelesChoixEnch::ChargerModele(int32_t Code) {
  const std::vector<TModeleChoixEnch> modeles = Modeles();
  const TModeleChoixEnch* modele = nullptr;
  for (const TModeleChoixEnch& m : modeles)
    if (m.Code == Code) modele = &m;
  if (modele == nullptr && !modeles.empty())
    throw EGestion(Code > 0 ? "Modèle non trouvé !" : "Aucun modèle sélectionné !");
  S.Vider();
  // The lines are all read first, so the query is closed before the selection and the settings are
  // touched.
  std::vector<std::string> lignes;
  {
    std::unique_ptr<TKELQuery> q = KELBdd::CreerRequete(
        Base(), Format("SELECT IM_INFO FROM INFOS_MODELE WHERE MOD_CODE = %d ORDER BY IM_CODE", Code));
    for (; !q->Eof(); q->Next()) lignes.push_back(q->FieldByName("IM_INFO").AsString());
  }
  bool periodes = false;
  {
    TKELTable& t = S.Table();
    t.DisableControls();
    // The destructor turns the controls back on however the block is left, including by an
    // exception from Appliquer or AjouterLigne.
    struct TReactiver {
      TKELTable& T;
      ~TReactiver() { T.EnableControls(); }
    } reactiver{t};
    for (const std::string& ligne : lignes) {
      std::string nom, valeur;
      if (!LireLigneModele(ligne, nom, valeur)) continue;
      // Only a dossier model can report that it brought its own periods; the same line in a firm
      // model is still applied as a setting but leaves the flag false.
      if (nom == "MaskEditPerDeb1" && FModeleDossier) periodes = true;
      if (nom == "TAMPON_SOMMAIRE") {
        // "A;B" gives "A" and "B". Without a separator, substr(0, npos) takes the whole text as
        // the first stamp and the second is empty.
        const size_t p = valeur.find(';');
        ListeTamponSommaire = {valeur.substr(0, p), p == std::string::npos ? std::string() : valeur.substr(p + 1)};
      } else if (nom == "SELECTION") {
        TLigneSelectionModele l;
        // One unreadable selection line is logged and skipped, so the rest of the model still
        // loads.
        try {
          l = LireSelectionModele(valeur);
        } catch (const EGestion& e) {
          KELLog::Signaler(std::string(e.what()) + " (" + valeur + ")");
          continue;
        }
        // A state no base knows any more is left out.
        if (B.ChercherEtat(l.EtaCode)) S.AjouterLigne(l);
      } else {
        R.Appliquer(nom, valeur);
      }
    }
  }
  S.Table().First();
  S.ActualiserImagesArbre();
  R.PeriodesChargees(periodes);
  ModeleEnCours = Code;
  LibelleModele = modele == nullptr ? std::string() : modele->Libelle;
  // Reset last, so that filling the table cannot leave a freshly loaded model marked as modified.
  S.ModeleModifie = false;
}

// Writes the current settings, selection and summary stamps to the base in use. Code 0 creates a
// model named Libelle; any other code rewrites that model's lines and keeps the label already
// stored, ignoring Libelle, which is why MemoriserModele can pass an empty one.
void TModelesChoixEnch::EnregistrerModele(int32_t Code, const std::string& Libelle) {
  TKELDataBase& base = Base();
  const std::vector<TLigneSelectionModele> selection = LignesTableEtatsSel();
  const std::vector<std::pair<std::string, std::string>> reglages = R.Reglages();
  TTransactionEcriture transaction(base);
  int32_t code = Code;
  std::string libelle = Libelle;
  if (Code != 0) {
    std::unique_ptr<TKELQuery> q = KELBdd::CreerRequete(base, Format("SELECT MOD_LIB FROM MODELE WHERE MOD_CODE = %d", Code));
    if (q->Eof()) throw EGestion("Le modèle n'existe pas dans la base !");
    libelle = q->FieldByName("MOD_LIB").AsString();
    // The former lines have to go before the loops below add the current ones, or the model would
    // hold both sets.
    SupprimerLignesModele(base, Code, false);
  } else {
    {
      std::unique_ptr<TKELQuery> q = KELBdd::CreerRequete(base, "SELECT MAX(MOD_CODE) AS DERNIER FROM MODELE");
      // MAX over an empty table returns one row holding null, hence the null test: the first model
      // gets code 1, and after a highest code of 7 the next is 8.
      code = q->Eof() || q->FieldByName("DERNIER").IsNull() ? 1 : q->FieldByName("DERNIER").AsInteger() + 1;
    }
    KELBdd::ExecuterSQL(base, Format("INSERT INTO MODELE (MOD_CODE, MOD_LIB, MOD_DEFAUT, MOD_DER) VALUES (%d, %s, FALSE, FALSE)",
                                     code, KELValSQLJet::Instance().Texte(Libelle)));
  }
  for (const auto& [nom, valeur] : reglages) AjouterLigneModele(base, code, nom + "=" + valeur);
  for (const TLigneSelectionModele& l : selection) AjouterLigneModele(base, code, LigneSelectionModele(l));
  // Same "first;second" form that ChargerModele splits at the semicolon.
  AjouterLigneModele(base, code, "TAMPON_SOMMAIRE=" + ListeTamponSommaire[0] + ";" + ListeTamponSommaire[1]);
  transaction.Valider();
  // The current model changes only once the transaction is validated, so a failed save leaves the
  // screen's state as it was.
  ModeleEnCours = code;
  LibelleModele = libelle;
  S.ModeleModifie = false;
}

// Loops until a label is accepted or the user gives up, and returns true only after the save. A
// new model goes to the dossier's base, even when a firm model was on screen.
bool TModelesChoixEnch::NouveauModele(const std::function<bool(const std::string&)>& Confirmer,
                                      const std::function<bool(std::string&)>& Saisir,
                                      const std::function<void(const std::string&)>& Avertir) {
  // A label too long for its column is given back to be shortened, never stored cut.
  std::string tropLong;
  for (;;) {
    if (LignesTableEtatsSel().empty() &&
        !Confirmer("Aucun état n'est sélectionné. Etes-vous sûr de vouloir continuer ?"))
      return false;
    // A refused long label is offered again for shortening; otherwise the firm model's label is
    // proposed, or nothing for a dossier model.
    std::string libelle = !tropLong.empty() ? tropLong : FModeleDossier ? std::string() : LibelleModele;
    tropLong.clear();
    if (!Saisir(libelle)) return false;
    if (!FModeleDossier) AffecterBaseTable(true);
    if (Trim(libelle).empty()) {
      Avertir("ATTENTION ! Vous devez saisir un libellé, dans le cas contraire veuillez faire \"Annuler\" !");
      continue;
    }
    // The length is counted in characters, not bytes: 128 "é" take 256 bytes in UTF-8 and still
    // pass.
    if (const size_t n = utf8::Longueur(libelle); n > LongueurLibelleModele) {
      Avertir(Format("Le libellé du modèle ne peut dépasser %d caractères (%d saisis) : veuillez le raccourcir.",
                     static_cast<int>(LongueurLibelleModele), static_cast<int>(n)));
      tropLong = libelle;
      continue;
    }
    EnregistrerModele(0, libelle);
    return true;
  }
}

// A dossier model is rewritten in place. A firm model is never altered here: its content is saved
// as a new dossier model under the same label, which then becomes the current one.
bool TModelesChoixEnch::EnregistrerModeleCourant(const std::function<bool(const std::string&)>& Confirmer,
                                                 const std::function<void(const std::string&)>& Avertir) {
  if (LibelleModele.empty()) {
    Avertir("Veuillez créer un nouveau modèle avant de l'enregistrer (Bouton \"Nouveau\").");
    return false;
  }
  if (!Confirmer("Enregistrer le modèle intitulé \"" + LibelleModele + "\" ?")) return false;
  if (FModeleDossier) {
    EnregistrerModele(ModeleEnCours, LibelleModele);
  } else {
    const std::string libelle = LibelleModele;
    // The switch must precede the save, because EnregistrerModele writes to whichever base is in
    // use.
    AffecterBaseTable(true);
    EnregistrerModele(0, libelle);
  }
  return true;
}

// Choisir runs with the base already switched to the requested type. If it returns true with code
// 0, nothing is loaded but the switch stays; if it returns false, the former type and model are
// restored as far as they still exist.
void TModelesChoixEnch::ChoisirDansListe(bool ModeleDossier, const std::function<bool(int32_t& Code)>& Choisir,
                                         const std::function<void(const std::string&)>& Information) {
  const bool ancien = FModeleDossier;
  const std::string libelleAvant = LibelleModele;
  AffecterBaseTable(ModeleDossier);
  int32_t code = 0;
  if (Choisir(code)) {
    if (code != 0) ChargerModele(code);
  } else {
    AffecterBaseTable(ancien);
    bool present = false;
    // The list is read again because the window may have deleted the current model or changed its
    // criteria so that it no longer suits the dossier.
    for (const TModeleChoixEnch& m : Modeles()) present = present || m.Code == ModeleEnCours;
    if (present) {
      ChargerModele(ModeleEnCours);
    } else if (!FModeleDossier) {
      AffecterBaseTable(true);
      const std::vector<TModeleChoixEnch> dossier = Modeles();
      if (!dossier.empty()) {
        if (Information)
          Information("Le modèle cabinet \"" + libelleAvant + "\" n'est plus compatible avec ce dossier. " +
                      "Le modèle affiché sera le modèle dossier  \"" + dossier.front().Libelle + "\"");
        ChargerModele(dossier.front().Code);
      }
    } else {
      // The current model was deleted in the models window.
      ModeleEnCours = 0;
      LibelleModele.clear();
    }
  }
  if (Modeles().empty()) {
    ModeleEnCours = 0;
    LibelleModele.clear();
  }
}

// PAR_MOD_CAB decides between firm and dossier models. A firm code missing from the filtered list,
// whether deleted or no longer suitable, falls back on the dossier's models.
void TModelesChoixEnch::ChoisirModeleOuverture(const std::function<void(const std::string&)>& Information) {
  const int32_t cabinet = ModeleCabinetDossier();
  AffecterBaseTable(cabinet == 0);
  std::vector<TModeleChoixEnch> modeles = Modeles();
  if (!FModeleDossier) {
    bool trouve = false;
    for (const TModeleChoixEnch& m : modeles) trouve = trouve || m.Code == cabinet;
    if (!trouve) {
      if (Information) Information("Le modèle cabinet de la plaquette n'a pas été trouvé.");
      AffecterBaseTable(true);
      modeles = Modeles();
    }
  }
  int32_t defaut = 0, dernier = 0;
  for (const TModeleChoixEnch& m : modeles) {
    if (m.Defaut) {
      defaut = m.Code;
      break;
    }
    if (m.Dernier) dernier = m.Code;
  }
  // The default mark wins, then the last-used mark, then the lowest code. With models 1, 2 (last
  // used) and 3 (default), 3 opens; without the default mark, 2; with neither, 1. Code 0 means
  // there is nothing to load.
  const int32_t code = defaut != 0 ? defaut : dernier != 0 ? dernier : modeles.empty() ? 0 : modeles.front().Code;
  if (code != 0) {
    ChargerModele(code);
  } else {
    ModeleEnCours = 0;
    S.ModeleModifie = false;
    LibelleModele.clear();
  }
}

// Keeps the model in use for the next opening, through the marks and the parameter that
// ChoisirModeleOuverture reads. Without a Confirmer, pending changes are not saved, but the choice
// of model still is.
void TModelesChoixEnch::MemoriserModele(bool Acces, const std::function<bool(const std::string&)>& Confirmer) {
  if (SauvegardeDejaEffectue || !Acces) return;
  if (Modeles().empty()) {
    EnregistrerModele(0, "MODELE CREE AUTOMATIQUEMENT");
  } else if (S.ModeleModifie && Confirmer &&
             Confirmer("Le modèle en cours a été modifié. Désirez-vous sauvegarder ces modifications ?")) {
    EnregistrerModele(ModeleEnCours, "");
  }
  // Both bases are cleared before one row is marked, so switching between firm and dossier models
  // leaves no old mark behind in the other base.
  for (const char* alias : {"DB_C_COMPTA", "DB_D_COMPTA"})
    KELBdd::ExecuterSQL(KELBdd::ObtenirBase(alias), "UPDATE MODELE SET MOD_DER = FALSE");
  KELBdd::ExecuterSQL(Base(), Format("UPDATE MODELE SET MOD_DER = TRUE WHERE MOD_CODE = %d", ModeleEnCours));
  // The dossier's PARAMETRE holds one row; a dossier made without it gets it here, so the choice is kept.
  const std::string valeur = KELValSQLJet::Instance().Texte(std::to_string(FModeleDossier ? 0 : ModeleEnCours));
  bool existe = false;
  {
    std::unique_ptr<TKELQuery> q = KELBdd::CreerRequete("DB_D_COMPTA", "SELECT COUNT(*) AS NB FROM PARAMETRE");
    existe = !q->Eof() && q->FieldByName("NB").AsInteger() > 0;
  }
  KELBdd::ExecuterSQL("DB_D_COMPTA", existe ? "UPDATE PARAMETRE SET PAR_MOD_CAB = " + valeur
                                            : "INSERT INTO PARAMETRE (PAR_MOD_CAB) VALUES (" + valeur + ")");
}

}  // namespace kel
