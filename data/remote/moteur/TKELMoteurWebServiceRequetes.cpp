// TKELMoteurWebService: statements, reading into datasets, the write queue with its sender thread, and the
// transaction blocks.
#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstring>

#include "data/KELBdd.h"
#include "data/PanneauStatutServeur.h"
#include "data/TKELDataSet.h"
#include "data/U_KELDAL.h"
#include "data/remote/IDialogueErreurServeur.h"
#include "data/remote/moteur/TKELMoteurWebService.h"
#include "foundation/Conversions.h"
#include "foundation/Format.h"
#include "foundation/log/U_KELLog.h"

namespace kel {

namespace {

// Executer with a list puts this text between the values of a row, so a caller that splits the
// strings back into columns has to cut on the same four bytes.
const char* const SeparateurValeursWS = "\xC2\xA3\xC2\xA4";  // "£¤"
constexpr int32_t TimeoutTresLongWS = 90000;
constexpr int32_t TimeoutNormalWS = 30000;

// Skips leading blanks and control characters, then one double quote, so that TypeOrdre finds the
// verb first: a text made of two blanks, a quote and SELECT 1 comes back as SELECT 1. An empty
// text stays empty.
std::string SansEspacesDebut(const std::string& Requete) {
  size_t i = 0;
  while (i < Requete.size() && static_cast<unsigned char>(Requete[i]) < 33) ++i;
  if (i < Requete.size() && Requete[i] == '"') ++i;
  return Requete.substr(i);
}

// Names are compared exactly, case included, with those AjouterTransaction was given. An unknown
// name throws while EnvoyerBloc is still filling its call, before any order has been taken out of
// FBloc.
TTypeOrdre TypeOrdreBloc(const std::string& Nom) {
  if (Nom == "Update") return TTypeOrdre::ORDRE_UPDATE;
  if (Nom == "Insert") return TTypeOrdre::ORDRE_INSERT;
  if (Nom == "Delete") return TTypeOrdre::ORDRE_DELETE;
  if (Nom == "Requete") return TTypeOrdre::ORDRE_REQUETE;
  throw TKELDALException("Type ordre incorrect");
}

// A date, time or date-time in the server's ISO form ("2024-03-05", "2024-03-05 14:07:09", "14:07:09");
// false for any other text, which the base conversion reads.
bool LireDateISO(const std::string& Texte, TDateTime& Valeur) {
  // Parts absent from the text keep their zero, so a time alone is read as day 0 plus a fraction,
  // and a date alone as midnight.
  int a = 0, mo = 0, j = 0, h = 0, mi = 0, s = 0;
  const std::string t = Trim(Texte);
  // The length is tested first, which makes positions 4 and 7 valid to read. The dashes there tell
  // a date from a text such as "05/03/2024", which is left to the base conversion.
  if (t.size() >= 10 && t[4] == '-' && t[7] == '-') {
    if (std::sscanf(t.c_str(), "%4d-%2d-%2d", &a, &mo, &j) != 3) return false;
    // Reading resumes at position 11, past whatever single character stands between date and time,
    // so a blank and a "T" both pass. Two numbers are enough: "2024-03-05 14:07" gives 14:07:00.
    if (t.size() > 10 && std::sscanf(t.c_str() + 11, "%2d:%2d:%2d", &h, &mi, &s) < 2) return false;
  } else if (t.size() >= 5 && t[2] == ':') {
    if (std::sscanf(t.c_str(), "%2d:%2d:%2d", &h, &mi, &s) < 2) return false;
  } else {
    return false;
  }
  if (h > 23 || mi > 59 || s > 59) return false;
  try {
    // "0000-00-00" stands for no date and gives 0 without going through EncodeDate. Any other
    // impossible date, such as month 13, makes the function return false and leaves the text to
    // the caller's other conversion.
    Valeur = (a == 0 && mo == 0 && j == 0) ? 0 : EncodeDate(a, mo, j);
  } catch (const std::exception&) {
    return false;
  }
  Valeur += EncodeTime(h, mi, s, 0);
  return true;
}

// "INSERT INTO T (C1, ...) VALUES (V1, ...)" given its first column Colonne of value Code; false, the text
// untouched, for a statement of another form or one that names Colonne already.
bool AjouterColonneInsert(std::string& Requete, const std::string& Colonne, int32_t Code) {
  // The form is recognised on an upper-cased copy, but the cuts are made in Requete itself so that
  // names and values keep their case. The positions are shared, which requires UpperCase to leave
  // the length in bytes unchanged.
  const std::string haut = UpperCase(Requete);
  size_t i = 0;
  const auto blancs = [&] {
    while (i < haut.size() && static_cast<unsigned char>(haut[i]) <= ' ') ++i;
  };
  // Moves past one keyword, and only when a blank or the end of the text follows it, so INSERTED
  // does not pass for INSERT. On failure the position has moved over blanks at most, which lets
  // the caller try another form from there.
  const auto mot = [&](const char* Mot) {
    blancs();
    const size_t n = std::strlen(Mot);
    if (haut.compare(i, n, Mot) != 0 || (i + n < haut.size() && static_cast<unsigned char>(haut[i + n]) > ' '))
      return false;
    i += n;
    return true;
  };
  if (!mot("INSERT") || !mot("INTO")) return false;
  // Whatever stands between INTO and the parenthesis is taken as the table. In "INSERT INTO T
  // VALUES (1)" the list found is that of the values; no VALUES follows it, so the statement is
  // refused further down.
  const size_t ouverture = haut.find('(', i);
  if (ouverture == std::string::npos) return false;
  const size_t fermeture = haut.find(')', ouverture);
  if (fermeture == std::string::npos) return false;
  // The columns: names only, none of them the one to add.
  const std::string colonnes = haut.substr(ouverture + 1, fermeture - ouverture - 1);
  // A quote or an inner parenthesis in the list means the first ")" may not be the one closing it,
  // or that a comma may belong to a name. The statement is refused rather than cut at a wrong
  // place.
  if (colonnes.find_first_of("'\"(") != std::string::npos) return false;
  const std::string cherche = UpperCase(Colonne);
  size_t debut = 0;
  // Walks the names between commas. For "A, B", of length 4, it reads A from 0 and B from 2, then
  // stops with debut at 5. The comparison includes equality so that an empty list is gone through
  // once.
  while (debut <= colonnes.size()) {
    size_t fin = colonnes.find(',', debut);
    if (fin == std::string::npos) fin = colonnes.size();
    std::string nom = Trim(colonnes.substr(debut, fin - debut));
    // Removes the first and last characters of a bracketed or back-quoted name, so that [ID] and
    // `ID` are both recognised as ID.
    if (nom.size() >= 2 && (nom.front() == '[' || nom.front() == '`')) nom = nom.substr(1, nom.size() - 2);
    if (nom == cherche) return false;
    debut = fin + 1;
  }
  i = fermeture + 1;
  if (!mot("VALUES")) {
    // "VALUES(" without a blank.
    blancs();
    // The keyword test above wants a blank after the word, so "VALUES(" fails it. The position
    // still stands on the V, and comparing six letters accepts that form.
    if (haut.compare(i, 6, "VALUES") != 0) return false;
    i += 6;
  }
  blancs();
  if (i >= haut.size() || haut[i] != '(') return false;
  // One row only: the server would number a second one without this engine knowing its code.
  size_t fin = i + 1;
  // Looks for the parenthesis closing the row, starting at depth 1 just after the opening one.
  // Parentheses inside quotes do not count, and a backslash hides the character after it. A
  // doubled quote closes the string and opens it again at once, which leaves the depth right.
  int profondeur = 1;
  char guillemet = 0;
  for (; fin < haut.size() && profondeur > 0; ++fin) {
    const char c = haut[fin];
    if (guillemet != 0) {
      if (c == '\\')
        ++fin;
      else if (c == guillemet)
        guillemet = 0;
    } else if (c == '\'' || c == '"') {
      guillemet = c;
    } else if (c == '(') {
      ++profondeur;
    } else if (c == ')') {
      --profondeur;
    }
  }
  // A backslash at the very end can push fin past the text, hence the bound. Anything left but a
  // semicolon, such as a second row or a trailing clause, makes the statement unfit.
  const std::string reste = Trim(haut.substr(std::min(fin, haut.size())));
  if (profondeur != 0 || (!reste.empty() && reste != ";")) return false;
  const bool aucune = Trim(colonnes).empty();
  // With column ID and code 12, "INSERT INTO T (A) VALUES (5)" becomes "INSERT INTO T (ID, A)
  // VALUES (12, 5)". With an empty list, "T () VALUES ()" becomes "T (ID) VALUES (12)", without
  // the commas.
  std::string r = Requete.substr(0, ouverture + 1) + Colonne + (aucune ? "" : ", ") +
                  Requete.substr(ouverture + 1, i + 1 - (ouverture + 1)) + std::to_string(Code) + (aucune ? "" : ", ") +
                  Requete.substr(i + 1);
  Requete = std::move(r);
  return true;
}

}  // namespace

// ---- Orders ----------------------------------------------------------------------------------------------------

TRequeteBDDParam TKELMoteurWebService::Ordre(const std::string& Requete, const std::string& Table,
                                             const std::string& ChampAutoInc) const {
  // Table and ChampAutoInc may be empty: direct statements give neither, and a field name is given
  // only by inserts whose new code the caller wants back.
  TRequeteBDDParam o;
  o.ParamConnexion = FParametresConnexion;
  o.Requete.Bdd.NomBDD = FNomBaseDeDonnees;
  o.Requete.Bdd.EstRenommee = FNomBaseRenomme;
  o.Requete.Bdd.Fiddler = FFiddler;
  o.Requete.Requete = Requete;
  o.Requete.Table = Table;
  o.Requete.ChampAutoInc = ChampAutoInc;
  return o;
}

// Builds the order for a read. InfosChamps asks for the description of the columns along with the
// rows, from which ChargerResultat creates fields; AvecNomBase false sends an empty database name.
TRequeteSelectBDDParam TKELMoteurWebService::OrdreSelect(const std::string& Requete, const std::string& Table,
                                                         bool InfosChamps, bool AvecNomBase) const {
  TRequeteSelectBDDParam o;
  o.ParametresConnexion = FParametresConnexion;
  o.RequeteSelectBDD.Requete.Bdd.NomBDD = AvecNomBase ? FNomBaseDeDonnees : std::string();
  o.RequeteSelectBDD.Requete.Bdd.EstRenommee = FNomBaseRenomme;
  o.RequeteSelectBDD.Requete.Bdd.Fiddler = FFiddler;
  o.RequeteSelectBDD.Requete.Requete = Requete;
  // The order carries one table at most: "T1" is passed on as it is, while "T1,T2" is sent as an
  // empty name.
  o.RequeteSelectBDD.Requete.Table = Table.find(',') == std::string::npos ? Table : std::string();
  o.RequeteSelectBDD.RenvoyerInfosChamps = InfosChamps;
  return o;
}

// The codes returned drive ExecuterSQL and InsererSansDataSet: 0 for a read, 1 for an insert, 2
// for an update, 3 for a delete. Changing one means changing the comparisons there. Anything else
// raises, with a message of its own for statements that alter the structure of tables.
int32_t TKELMoteurWebService::TypeOrdre(const std::string& Requete) const {
  const std::string ordre = UpperCase(KELBdd::ExtraireOrdre(SansEspacesDebut(Requete)));
  if (ordre == "SELECT" || ordre == "SHOW") return 0;
  if (ordre == "INSERT") return 1;
  if (ordre == "UPDATE") return 2;
  if (ordre == "DELETE") return 3;
  if (ordre == "CREATE" || ordre == "ALTER" || ordre == "DROP") {
    throw TKELDALException::CreateFmt("Moteur \"%s\" ne permet pas la modification de structure des tables !", Name());
  }
  throw TKELDALException::CreateFmt("%s: méthode non gérée !", ordre);
}

// ---- Adaptation -------------------------------------------------------------------------------------------

void TKELMoteurWebService::AdapterRequete(std::string& Requete) {
  // Without a connection the Jet form is chosen whatever FBaseMySQL holds. Methods that adapt a
  // statement therefore call OuvrirSiNecessaire before coming here.
  if (GetConnecte() && FBaseMySQL)
    AdapterRequeteMySQL(Requete, true);
  else
    AdapterRequeteJet(Requete);
}

void TKELMoteurWebService::AdapterRequeteGeneree(std::string& Requete) {
  // Three steps in order: blanks removed, the rules of the base class, then the dialect of the
  // connected base, which thus works on the text the base class has produced.
  Requete = Trim(Requete);
  TKELDAL::AdapterRequeteGeneree(Requete);
  AdapterRequete(Requete);
}

// Gives a date as a literal of the connected base's dialect. Which parts are zero decides the
// form: a null date with a time is a time alone, and midnight counts as no time on a Jet base.
// Milliseconds are dropped.
std::string TKELMoteurWebService::FormaterDateHeure(uint16_t Annee, uint16_t Mois, uint16_t Jour, TDateTime DateHeure) {
  int h = 0, mi = 0, s = 0, ms = 0;
  DecodeTime(DateHeure, h, mi, s, ms);
  const bool date = !(Annee == 0 && Mois == 0 && Jour == 0);
  const bool heure = !(h == 0 && mi == 0 && s == 0);
  const bool mysql = GetConnecte() && FBaseMySQL;
  if (mysql) {
    if (!date && !heure) return "DATE(0-0-0)";
    if (!date) return Format("'0-0-0 %d:%d:%d'", h, mi, s);
    // 5 March 2024 at 14:07:09 gives TIMESTAMP('2024-3-5 14:7:9'). The parts are not padded, and
    // midnight is written out as 0:0:0.
    return Format("TIMESTAMP('%d-%d-%d %d:%d:%d')", static_cast<int>(Annee), static_cast<int>(Mois),
                  static_cast<int>(Jour), h, mi, s);
  }
  if (!date && !heure) return "0";
  if (!date) return Format("TIMESERIAL(%d,%d,%d)", h, mi, s);
  if (!heure) {
    return Format("DATESERIAL(%d,%d,%d)", static_cast<int>(Annee), static_cast<int>(Mois), static_cast<int>(Jour));
  }
  // A full date and time is written day first on a Jet base, with padding: '05-03-2024 14:07:09'.
  return Format("'%.2d-%.2d-%.4d %.2d:%.2d:%.2d'", static_cast<int>(Jour), static_cast<int>(Mois),
                static_cast<int>(Annee), h, mi, s);
}

// ---- Direct statements ------------------------------------------------------------------------------------------

int32_t TKELMoteurWebService::Executer(const std::string& Requete) {
  // The connection is opened before anything else because the adaptation below depends on the kind
  // of base found.
  OuvrirSiNecessaire();
  KELLog::Ecrire("TKELMoteurWebService.Executer", Requete);
  std::string requete = Requete;
  AdapterRequete(requete);
  if (requete != Requete) KELLog::Ecrire("TKELMoteurWebService.Executer (adaptée au moteur)", requete);
  // Inside a block, the orders already held must reach the server before this statement, which
  // goes out at once and may rely on them.
  EnvoyerBlocEnAttente();
  // The statement may change the codes of the table it writes, so the next code remembered for
  // that table can no longer be used to number rows.
  OublierNumerotation(TableEcrite(requete));
  DefinirTimeoutClients(TimeoutTresLongWS);
  // The destructor restores the delay on every way out, an exception from the service included;
  // otherwise later calls would keep the long one.
  struct TRetour {
    TKELMoteurWebService& M;
    ~TRetour() { M.DefinirTimeoutClients(M.TimeoutRetour(TimeoutNormalWS)); }
  } retour{*this};
  TRequeteBDDParam o = Ordre(requete, "");
  o.Requete.Bdd.NomBDD.clear();
  TActiviteServeur activite;
  return FClientSync->Executer(o);
}

int32_t TKELMoteurWebService::Executer(const std::string& Requete, TStringList& Liste) {
  OuvrirSiNecessaire();
  FClientSync->SetBlocTransactionnelActif(BlocTransactionnelActif());
  // The value returned to the caller comes from this call; the rows put in Liste come from the
  // select sent after it.
  const int32_t n = Executer(Requete);
  std::string requete = Requete;
  AdapterRequete(requete);
  AttendreFileVide();
  TActiviteServeur activite;
  const TResultatSelect r = FClientSync->ExecuterRequeteSelect(OrdreSelect(requete, "", false, false));
  for (const TListeValeurs& ligne : r.ListeValeurs) {
    std::string texte;
    for (size_t i = 0; i < ligne.Valeurs.size(); ++i) {
      if (i > 0) texte += SeparateurValeursWS;
      texte += ligne.Valeurs[i];
    }
    // One string per row: the values A and B give "A£¤B". Liste is added to, not emptied first,
    // and a row without values gives an empty string.
    Liste.push_back(std::move(texte));
  }
  return n;
}

// An adapted statement: queued inside a block, else sent once the writes queued before it are gone.
void TKELMoteurWebService::EnvoyerOrdreDirect(const std::string& requete) {
  // Done before the choice between block and direct sending, since in both cases rows numbered
  // afterwards could clash with what this statement does.
  OublierNumerotation(TableEcrite(requete));
  if (BlocTransactionnelActif()) {
    KELLog::Ecrire("TKELMoteurWebService.EnvoyerRequete", "Envoi requête sans passer par un KELDataSet");
    // "Requete" is a name TypeOrdreBloc knows but ExecuterTransaction refuses. The two false
    // arguments matter: they keep the order on the path that stores it in the block.
    AjouterTransaction("Requete", Ordre(requete, ""), false, false);
    return;
  }
  // A direct statement follows the writes queued before it.
  AttendreFileVide();
  DefinirTimeoutClients(TimeoutTresLongWS);
  struct TRetour {
    TKELMoteurWebService& M;
    ~TRetour() { M.DefinirTimeoutClients(M.TimeoutRetour(TimeoutNormalWS)); }
  } retour{*this};
  TActiviteServeur activite;
  FClientAsync->ExecuterRequete(Ordre(requete, ""));
}

void TKELMoteurWebService::EnvoyerRequete(const std::string& Requete) {
  OuvrirSiNecessaire();
  KELLog::Ecrire("TKELMoteurWebService.EnvoyerRequete", Trim(Requete));
  std::string requete = Requete;
  AdapterRequete(requete);
  if (requete != Requete) KELLog::Ecrire("TKELMoteurWebService.EnvoyerRequete (adaptée au moteur)", requete);
  EnvoyerOrdreDirect(requete);
}

void TKELMoteurWebService::EnvoyerRequeteSansAdaptation(const std::string& Requete) {
  OuvrirSiNecessaire();
  KELLog::Ecrire("TKELMoteurWebService.EnvoyerRequete", Trim(Requete));
  std::string requete = Requete;
  // Differs from EnvoyerRequete in leaving alone a statement already adapted, and in passing false
  // to the MySQL adaptation where AdapterRequete passes true.
  if (!RequeteDejaAdaptee()) {
    if (FBaseMySQL)
      AdapterRequeteMySQL(requete, false);
    else
      AdapterRequeteJet(requete);
  }
  EnvoyerOrdreDirect(requete);
}

void TKELMoteurWebService::EnvoyerRequeteParametree(const TKELQueryInfos&) {
  throw TKELDALException::CreateFmt("%s: méthode non gérée !", std::string("EnvoyerRequeteParametree"));
}

// ---- Reading --------------------------------------------------------------------------------------------------

void TKELMoteurWebService::AttendreFileVide() {
  // Blocks until the writes queued outside a block have been answered. FEnVol is tested with FFile
  // because the sender empties the queue before it sends: an empty queue alone would not mean the
  // writes are done. Without a sender thread there is nothing to wait for. The sender must not
  // call this, as it would wait for its own orders, nor may a caller that holds SCTransaction.
  std::unique_lock<std::mutex> v(SCTransaction);
  FEvenement.notify_all();
  FFileVidee.wait(v, [&] { return (FFile.empty() && FEnVol == 0) || !FThreadTransaction.joinable(); });
}

TResultatSelect TKELMoteurWebService::ExecuterSelect(const std::string& Requete, const std::string& Table,
                                                     bool InfosChamps) {
  // The order of the steps lets a read see the writes made before it: the block's orders are sent,
  // the queue is drained, a failure of a queued write is raised, and only then does the select
  // leave.
  KELLog::Ecrire("KELMoteurWebService.ExecuterSelect", Requete);
  EnvoyerBlocEnAttente();
  AttendreFileVide();
  // A queued write that failed is told here, in its own words: the client's failure record may still be that
  // of an earlier call.
  LeverErreurAsynchrone();
  TResultatSelect r;
  try {
    TActiviteServeur activite;
    r = FClientSync->ExecuterRequeteSelect(OrdreSelect(Requete, Table, InfosChamps));
  } catch (const EFinProcessus&) {
    // Passed on as it is: turned into a TKELDALException, it could no longer be told from a failed
    // statement by the callers that treat it apart.
    throw;
  } catch (const std::exception& e) {
    // The text recorded by the client is preferred when there is one; the exception's own message
    // is the fallback.
    const std::string message = FClientSync->GetPostErreur() && !FClientSync->GetMessagePostErreur().empty()
                                    ? FClientSync->GetMessagePostErreur()
                                    : MessageException(e);
    throw TKELDALException(message);
  }
  KELLog::Ecrire("KELMoteurWebService.ExecuterSelect (retour serveur)");
  return r;
}

void TKELMoteurWebService::ChargerLignes(TKELDataSet& DataSet, const TResultatSelect& Resultat) {
  AjouterLignesLues(DataSet, [&] {
    // Column names come from Champ, or from Proprietes when Champ is empty. At most 1024 columns
    // are loaded; those beyond are ignored.
    const size_t nbColonnes = std::min<size_t>(1024, Resultat.Champ.empty() ? Resultat.Proprietes.size()
                                                                             : Resultat.Champ.size());
    // The fields are looked up once for the whole result, not for each row. A null entry marks a
    // column that is skipped.
    std::vector<TField*> champs(nbColonnes, nullptr);
    for (size_t i = 0; i < nbColonnes; ++i) {
      const std::string& nom = Resultat.Champ.empty() ? Resultat.Proprietes[i].FieldName : Resultat.Champ[i];
      TField* f = DataSet.FindField(nom);
      // A name met again (a table read twice): the field made for it under "%s_%d", as fields are created.
      for (int n = 1; f != nullptr && std::find(champs.begin(), champs.begin() + i, f) != champs.begin() + i; ++n)
        f = DataSet.FindField(Format("%s_%d", nom, n));
      // Only fields of kind fkData receive a value; one of another kind that bears the column's
      // name is left alone.
      if (f != nullptr && f->FieldKind() == fkData) champs[i] = f;
    }
    for (const TListeValeurs& ligne : Resultat.ListeValeurs) {
      DataSet.Append();
      // A row may hold fewer values than there are columns: the fields left over are simply not
      // assigned.
      for (size_t i = 0; i < nbColonnes && i < ligne.Valeurs.size(); ++i) {
        TField* f = champs[i];
        if (f == nullptr) continue;
        try {
          TDateTime d = 0;
          const TFieldType type = f->DataType();
          // Dates are first tried in ISO form. A text LireDateISO refuses, an empty one included,
          // goes through the same conversion as the other types.
          if ((type == ftDate || type == ftDateTime || type == ftTime) && LireDateISO(ligne.Valeurs[i], d))
            f->SetAsDateTime(d);
          else
            AttribuerValeurChamp(*f, ligne.Valeurs[i]);
        } catch (const std::exception& e) {
          // The field's name is added because the conversion error alone would not tell which
          // column of the row was wrong.
          throw TKELDALException::CreateFmt("Erreur de conversion pour le champ \"%s\"\r\n%s", f->FieldName(),
                                            MessageException(e));
        }
      }
      DataSet.Post();
    }
  });
}

void TKELMoteurWebService::ChargerResultat(TKELDataSet& DataSet, bool CreerChampsPersistants) {
  // Works on LeResultatSelect, which ExecuterSQL fills before it calls AlimenterDataSet. Fields
  // can be created only if the select asked for the column descriptions, which is why the same
  // flag serves for both.
  if (CreerChampsPersistants) {
    TKELDataBase* base = Base(&DataSet);
    for (const TProprietesChamp& p : LeResultatSelect.Proprietes) {
      std::string nom = p.FieldName.empty() ? p.DisplayLabel : p.FieldName;
      bool requis = p.Required;
      if (DataSet.FindField(nom) != nullptr) {
        // Takes the first free suffix: with ID and ID_1 present, the new field is ID_2.
        // ChargerLignes looks for repeated columns under this same pattern, so the two must change
        // together. A field renamed this way is not made required.
        int n = 1;
        while (DataSet.FindField(Format("%s_%d", nom, n)) != nullptr) ++n;
        nom = Format("%s_%d", nom, n);
        requis = false;
      }
      const TFieldType type = TKELDataBase::ObtenirTypeChamp(p.DataType);
      if (base != nullptr) {
        base->CreerChamp(DataSet, type, p.DisplayLabel, nom, p.Size, true, requis);
      } else {
        // Without a database object the field is made here and its ownership passes to the
        // dataset's field list. The size is set for text types only.
        std::unique_ptr<TField> champ = CreerChampParDefaut(type);
        champ->SetFieldName(nom);
        champ->SetDisplayLabel(p.DisplayLabel);
        if (p.Size > 0 && (type == ftString || type == ftWideString)) champ->SetSize(p.Size);
        champ->SetRequired(requis);
        DataSet.Fields().Add(std::move(champ));
      }
    }
  }
  // Comes after the creation of the fields, so that the dataset opens with its full set of
  // columns, and before the loading, which appends rows.
  if (!DataSet.Active()) DataSet.Open();
  ChargerLignes(DataSet, LeResultatSelect);
}

// ---- Writing ----------------------------------------------------------------------------------------------------

void TKELMoteurWebService::ExecuterSQL(TKELDataSet& DataSet, const std::string& Requete, bool CreerChampsPersistants,
                                       bool ForcerAdapterRequete, bool ForcerSynchrone, bool) {
  OuvrirSiNecessaire();
  KELLog::Ecrire("KELMoteurWebService.ExecuterSQL", Requete);
  // On a base that is not MySQL writes are made synchronous: the call returns once the server has
  // answered, and an error is raised here instead of by a later call.
  if (!FBaseMySQL) ForcerSynchrone = true;
  const std::string requete =
      RequeteAExecuter(DataSet, Requete, ForcerAdapterRequete, "TKELMoteurWebService.ExecuterSQL (adaptée au moteur)");
  // Both clients are set because, at this point, it is not yet known which of them will carry the
  // statement.
  FClientSync->SetVolumeImportantActif(DataSet.VolumeImportant());
  FClientAsync->SetVolumeImportantActif(DataSet.VolumeImportant());
  const int32_t type = TypeOrdre(requete);
  // A read may join several tables: the service is then given none (a write names its one table).
  const std::string table = DataSet.NomTable(type == 0);
  if (type == 0) {
    try {
      LeResultatSelect = ExecuterSelect(requete, table, CreerChampsPersistants);
    } catch (...) {
      // The row being edited is given up before the error goes on, so the dataset does not stay in
      // insert or edit state after a failed statement.
      if (DataSet.State() == dsInsert || DataSet.State() == dsEdit) DataSet.Cancel();
      throw;
    }
    AlimenterDataSet(DataSet, CreerChampsPersistants);
    return;
  }
  if (type == 2 || type == 3) {
    // Unless synchronous, the write is only queued or added to the block when this returns. Its
    // failure shows up later, when a method calls LeverErreurAsynchrone or when the block is sent.
    AjouterTransaction(type == 2 ? "Update" : "Delete", Ordre(requete, table), false, ForcerSynchrone);
    return;
  }
  const std::string& champAutoInc = DataSet.ChampAutoInc();
  // The field is kept only if the server is to give its value. With ChampAutoIncForce set the
  // value is already in the statement, so the insert is treated as one that returns nothing;
  // NumeroterAjout relies on this.
  TField* autoInc = DataSet.Active() && !champAutoInc.empty() && !DataSet.ChampAutoIncForce() && !ChampAutoAIgnorer
                        ? DataSet.FindField(champAutoInc)
                        : nullptr;
  if (autoInc == nullptr) {
    // A row the server numbers: a block's numbering of the table starts again from the server's next code.
    if (!FInsertionNumerotee) OublierNumerotation(table);
    AjouterTransaction("Insert", Ordre(requete, table), false, ForcerSynchrone);
    return;
  }
  if (BlocTransactionnelActif()) {
    // Sent at once, after what the block holds: its code numbers the block's next rows of the table.
    EnvoyerBlocEnAttente();
    AttendreFileVide();
    std::string resultat;
    try {
      // A code of -1 marks a call made outside the queue, and true makes it synchronous: the
      // server's code is in resultat on return, or an exception is thrown.
      ExecuterTransaction("Insert", Ordre(requete, table, champAutoInc), -1, resultat, true);
    } catch (...) {
      if (DataSet.State() == dsInsert || DataSet.State() == dsEdit) DataSet.Cancel();
      throw;
    }
    int32_t valeur = 0;
    // The answer arrives as text. One that is not a number leaves the row without a usable code,
    // so the row is cancelled and the error raised.
    if (!TryStrToInt(resultat, valeur)) {
      if (DataSet.State() == dsInsert || DataSet.State() == dsEdit) DataSet.Cancel();
      throw TKELDALException::CreateFmt("Le serveur à renvoyé une erreur: \r\n\"%s\"",
                                        Format("Valeur auto-incrémentée invalide : %s", resultat));
    }
    // If the server answered 57, the next row added to this table in the block takes 58 without a
    // call to the server.
    NoterCodeServeur(table, valeur);
    if (DataSet.State() == dsInsert || DataSet.State() == dsEdit) autoInc->SetAsInteger(valeur);
    return;
  }
  // AutoInc set to true sends the order through the queue even when ForcerSynchrone is set, since
  // AjouterTransaction's synchronous path takes only orders without a code to return. The order of
  // the writes is kept, and the wait below makes the call synchronous for the caller.
  const int32_t code = AjouterTransaction("Insert", Ordre(requete, table, champAutoInc), true, ForcerSynchrone);
  std::string message;
  int32_t resultat = -1;
  {
    // The lock lives in its own scope because AttendreResultat takes SCResultat again, and a
    // std::mutex cannot be locked twice by the same thread.
    std::unique_lock<std::mutex> v(SCResultat);
    FResultatStocke.wait(v, [&] { return FResultats.count(code) != 0 || !FThreadTransaction.joinable(); });
  }
  resultat = AttendreResultat(code, message);
  // -1 means that no result was stored, which happens when the wait ended for want of a sender. It
  // is turned into -2, the value BoucleEnvoi stores for a failure, so that one branch handles
  // both.
  if (resultat == -1) {
    resultat = -2;
    message = "Aucune réponse du serveur pour la valeur auto-incrémentée !";
  }
  if (resultat == -2) {
    if (DataSet.State() == dsInsert || DataSet.State() == dsEdit) DataSet.Cancel();
    // The sender found the service gone: the run ends rather than this row alone.
    VerifierFinProcessusService();
    throw TKELDALException::CreateFmt("Le serveur à renvoyé une erreur: \r\n\"%s\"", message);
  }
  NoterCodeServeur(table, resultat);
  if (DataSet.State() == dsInsert || DataSet.State() == dsEdit) autoInc->SetAsInteger(resultat);
}

int32_t TKELMoteurWebService::ExecuterSQLInsert(TKELDataSet& DataSet, const std::string& Requete,
                                                bool RenvoyerAutoInc) {
  KELLog::Ecrire("KELMoteurWebService.ExecuterSQLInsert", Requete);
  // When the caller does not want the code, the insert follows the ordinary path and may be
  // deferred; -1 then says that no code is known.
  if (!RenvoyerAutoInc) {
    ExecuterSQL(DataSet, Requete, false, false, false, false);
    return -1;
  }
  OuvrirSiNecessaire();
  std::string table = DataSet.NomTable(false);
  int32_t code = -1;
  // Numbered in the block when it can be; else sent at once after what the block holds.
  if (InsererSansDataSet(Requete, true, table, code)) return code;
  EnvoyerBlocEnAttente();
  std::string requete = Requete;
  AdapterRequete(requete);
  if (requete != Requete) KELLog::Ecrire("TKELMoteurWebService.ExecuterSQLInsert (adaptée au moteur)", requete);
  std::string champ;
  // Without a database object, or if the table has no such field, the name stays empty and is sent
  // that way.
  if (TKELDataBase* base = Base(&DataSet)) champ = base->ObtenirChampAutoInc(table);
  AttendreFileVide();
  TActiviteServeur activite;
  code = FClientSync->ExecuterRequeteInsert(Ordre(requete, table, champ));
  // This is what starts the numbering of a block: the first insert goes to the server, and the
  // code it returns lets InsererSansDataSet number the following ones.
  NoterCodeServeur(table, code);
  return code;
}

bool TKELMoteurWebService::InsererSansDataSet(const std::string& Requete, bool RenvoyerAutoInc, std::string& Table,
                                             int32_t& AutoInc) {
  // False tells the caller to send the insert itself. It is returned before anything is queued or
  // any code used up, so trying here first costs nothing.
  if (!BlocTransactionnelActif() || !GetConnecte() || !FBaseMySQL) return false;
  if (TypeOrdre(Requete) != 1) return false;
  const std::string table = TableEcrite(Requete);
  // The numbering is kept table by table, so a statement whose single table is not known cannot be
  // numbered. "*" is the mark OublierNumerotation takes as meaning every table.
  if (table.empty() || table == "*") return false;
  std::string texte = Requete;
  AutoInc = -1;
  if (RenvoyerAutoInc) {
    TKELDataBase* base = KELDataBaseReliee();
    const std::string champ = base != nullptr ? base->ObtenirChampAutoInc(table) : std::string();
    int32_t* prochain = champ.empty() ? nullptr : ProchainCode(table);
    if (prochain == nullptr || !AjouterColonneInsert(texte, champ, *prochain)) return false;
    // The code is used up only once the column has been added, so a refused statement leaves no
    // gap. With 58 as next code, the row gets 58 and the following one 59.
    AutoInc = (*prochain)++;
  } else {
    // The server will number this row itself, so the next code known here would no longer be the
    // right one.
    OublierNumerotation(table);
  }
  AdapterRequete(texte);
  Table = table;
  AjouterTransaction("Insert", Ordre(texte, table), false, false);
  return true;
}

bool TKELMoteurWebService::NumeroterAjout(TKELDataSet& DataSet, const TValeursChamps* ValeurChamps) {
  // Returning false leaves the insert to the ordinary path of Ajouter. Numbering applies only
  // inside a block on a MySQL base, for an open dataset with an auto-increment field whose value
  // is not already imposed.
  if (!BlocTransactionnelActif() || !FBaseMySQL || ChampAutoAIgnorer || !DataSet.Active() ||
      DataSet.ChampAutoIncForce() || DataSet.ChampAutoInc().empty())
    return false;
  TField* autoInc = DataSet.FindField(DataSet.ChampAutoInc());
  if (autoInc == nullptr || (DataSet.State() != dsInsert && DataSet.State() != dsEdit)) return false;
  int32_t* prochain = ProchainCode(DataSet.NomTable(false));
  // No code of this table is known yet: Ajouter then goes through ExecuterSQL, which asks the
  // server and notes its answer for the next rows.
  if (prochain == nullptr) return false;
  const int32_t code = (*prochain)++;
  autoInc->SetAsInteger(code);
  // The caller's values are const, so the code is put into a copy, at the field's index. An index
  // beyond the list is ignored.
  TValeursChamps valeurs;
  if (ValeurChamps != nullptr) {
    valeurs = *ValeurChamps;
    const size_t rang = static_cast<size_t>(autoInc->Index());
    if (rang < valeurs.size()) valeurs[rang] = Variant(static_cast<int64_t>(code));
  }
  // Both flags hold for this one insert only. The destructor clears them even if ExecuterSQL
  // throws; left set, they would change how later inserts are numbered.
  struct TRetour {
    TKELMoteurWebService& M;
    TKELDataSet& D;
    ~TRetour() {
      D.SetChampAutoIncForce(false);
      M.FInsertionNumerotee = false;
    }
  } retour{*this, DataSet};
  // This flag makes ExecuterSQL see no field for the server to fill, so the insert stays in the
  // block. FInsertionNumerotee then keeps that same path from forgetting the numbering just used.
  DataSet.SetChampAutoIncForce(true);
  FInsertionNumerotee = true;
  ExecuterSQL(DataSet, ConstruireRequeteInsert(DataSet, ValeurChamps != nullptr ? &valeurs : nullptr), false, false,
              false, false);
  return true;
}

// Returns a pointer into FProchainsCodes so that callers can advance the counter in place. It must
// not be kept across OublierNumerotation, which may erase the entry. Null means the next code is
// not known.
int32_t* TKELMoteurWebService::ProchainCode(const std::string& Table) {
  const auto it = FProchainsCodes.find(UpperCase(Table));
  return it == FProchainsCodes.end() ? nullptr : &it->second;
}

void TKELMoteurWebService::NoterCodeServeur(const std::string& Table, int32_t Code) {
  // Keys are in upper case, so T and t share one counter. A code of zero or less is not a row
  // number and leaves the counter as it was.
  if (Code > 0 && !Table.empty()) FProchainsCodes[UpperCase(Table)] = Code + 1;
}

void TKELMoteurWebService::OublierNumerotation(const std::string& Table) {
  if (FProchainsCodes.empty() || Table.empty()) return;
  if (Table == "*")
    FProchainsCodes.clear();
  else
    FProchainsCodes.erase(UpperCase(Table));
}

void TKELMoteurWebService::Ajouter(TKELDataSet& DataSet, const TValeursChamps* ValeurChamps) {
  KELLog::Ecrire("KELMoteurWebService.Ajouter");
  OuvrirSiNecessaire();
  // True means the row has been numbered and its insert handed over; going on would add it twice.
  if (NumeroterAjout(DataSet, ValeurChamps)) return;
  ExecuterSQL(DataSet, ConstruireRequeteInsert(DataSet, ValeurChamps), false, false, DataSet.ForcerOrdreSynchrone(),
              false);
}

void TKELMoteurWebService::Modifier(TKELDataSet& DataSet, const std::string& ChampsModifies,
                                    const TStringList& ChampsClePrimaireModifies,
                                    const TValeursChamps& ModifiesValeurChamps) {
  KELLog::Ecrire("KELMoteurWebService.Modifier");
  OuvrirSiNecessaire();
  ExecuterSQL(DataSet, ConstruireRequeteUpdate(DataSet, ChampsModifies, ModifiesValeurChamps, ChampsClePrimaireModifies),
              false, false, DataSet.ForcerOrdreSynchrone(), false);
}

void TKELMoteurWebService::Supprimer(TKELDataSet& DataSet) {
  KELLog::Ecrire("KELMoteurWebService.Supprimer");
  OuvrirSiNecessaire();
  ExecuterSQL(DataSet, ConstruireRequeteDelete(DataSet), false, false, DataSet.ForcerOrdreSynchrone(), false);
}

// ---- Tables -------------------------------------------------------------------------------------------------------

void TKELMoteurWebService::CreerTable(bool, TMemTable&, TKELDataSet&) {
  throw TKELDALException("Il n'est pas possible de créer une table avec le moteur web service !");
}

void TKELMoteurWebService::DetruireTable(TKELDataSet& DataSet) {
  KELLog::Ecrire("KELMoteurWebService.DetruireTable");
  const std::string table = DataSet.NomTable(false);
  // The cached indexes of the table are dropped before the table itself, so none are left
  // describing a table that is gone.
  if (TKELDataBase* base = Base(&DataSet)) base->SupprimerTableIndexEnCache(table);
  // Goes through EnvoyerRequete and not ExecuterSQL, whose call to TypeOrdre refuses DROP.
  EnvoyerRequete("DROP TABLE IF EXISTS " + table);
}

void TKELMoteurWebService::OuvrirTable(TKELDataSet& DataSet) {
  KELLog::Ecrire("KELMoteurWebService.OuvrirTable");
  OuvrirSiNecessaire();
  std::string requete = ConstruireRequeteSelect(DataSet, "", false);
  // The select is adapted here, with false given to the MySQL adaptation, unless the text is
  // already in the engine's dialect.
  if (!RequeteDejaAdaptee()) {
    if (FBaseMySQL)
      AdapterRequeteMySQL(requete, false);
    else
      AdapterRequeteJet(requete);
  }
  ExecuterSQL(DataSet, requete, false, false, false, false);
}

// Deletes the rows with a plain statement, so inside a block the emptying waits its turn among the
// block's orders.
void TKELMoteurWebService::ViderTable(const std::string& Table) { EnvoyerRequete("DELETE FROM " + Table); }

void TKELMoteurWebService::ObtenirListeTables(TStringList& Liste) {
  KELLog::Ecrire("KELMoteurWebService.ObtenirListeTables");
  // Quotes in the database name are doubled so that the name stays a single literal in the
  // condition.
  Executer("SELECT TABLE_NAME FROM INFORMATION_SCHEMA.TABLES WHERE TABLE_SCHEMA = '" +
               StringReplace(FNomBaseDeDonnees, "'", "''", true) + "'",
           Liste);
}

int32_t TKELMoteurWebService::NbEnregFindKey(TKELDataSet& Table) {
  if (!Table.Active()) return 10;
  // A tenth of the rows, kept between 10 and 50: 80 rows give 10, 340 give 34 and 1000 give 50. A
  // closed table gives the lower bound.
  const int32_t n = static_cast<int32_t>(std::lround(Table.RecordCount() / 10.0));
  return std::clamp(n, 10, 50);
}

// ---- Loading by key and partial loading ------------------------------------------------------------------------

void TKELMoteurWebService::RenseignerTableDetail(TKELDataSet& DataSet, const std::string& ChampsCle,
                                                 const TValeursChamps& ValeursCle) {
  OuvrirSiNecessaire();
  std::string requete = ConstruireRequeteDetail(DataSet, ChampsCle, ValeursCle);
  AdapterRequeteGeneree(requete);
  // The rows are read in full before RemplirTableDetail is called, so a failed read leaves the
  // dataset untouched.
  const TResultatSelect r = ExecuterSelect(requete, DataSet.NomTable(false), false);
  RemplirTableDetail(DataSet, [&] { ChargerLignes(DataSet, r); });
}

bool TKELMoteurWebService::ChargerEnregistrement(TKELDataSet& DataSet, const std::string& ChampsIndex,
                                                 const TValeursChamps& KeyValues) {
  OuvrirSiNecessaire();
  std::string requete = ConstruireRequeteCle(DataSet, ChampsIndex, KeyValues, true);
  const TResultatSelect r = ExecuterSelect(requete, DataSet.NomTable(false), false);
  // Neither names nor descriptions of columns: there is nothing to match with fields, and the
  // record counts as not found.
  if (r.Champ.empty() && r.Proprietes.empty()) return false;
  // A service that finds no row may still name the columns: no row is no record.
  if (r.ListeValeurs.empty()) return false;
  if (!DataSet.Active()) DataSet.Open();
  ChargerLignes(DataSet, r);
  return true;
}

TMemTable* TKELMoteurWebService::ObtenirDataSetReference(TKELDataSet& DataSet, const std::string&) {
  // Builds an empty table with the fields of DataSet in the same order. ObtenirValeurChamp relies
  // on that order, as it reads a field by its position.
  auto reference = std::make_unique<TMemTable>();
  for (int32_t i = 0; i < DataSet.FieldCount(); ++i) {
    const TField* source = DataSet.Fields()[i];
    // An auto-increment field becomes a plain integer in the copy, which is there to receive codes
    // already given by the server.
    std::unique_ptr<TField> champ = CreerChampParDefaut(source->DataType() == ftAutoInc ? ftInteger : source->DataType());
    champ->SetFieldName(source->FieldName());
    champ->SetDisplayLabel(source->DisplayLabel());
    if (source->DataType() == ftString || source->DataType() == ftWideString) champ->SetSize(source->Size());
    champ->SetRequired(source->Required());
    champ->SetVisible(source->Visible());
    reference->Fields().Add(std::move(champ));
  }
  // Ownership passes to GarderReference along with FReferences; the caller receives a plain
  // pointer.
  return GarderReference(FReferences, DataSet, std::move(reference));
}

void TKELMoteurWebService::RecupererEnregistrements(TKELDataSet& DataSet, TMemTable& Reference,
                                                    const std::string& ChampsClePrimaire,
                                                    const TStringList& ValeurClesPrimaires) {
  OuvrirSiNecessaire();
  // Closed before the read and emptied after it is reopened, so that the rows of an earlier call
  // do not mix with the new ones.
  Reference.Close();
  std::string requete = ConstruireRequeteRecuperation(DataSet, ChampsClePrimaire, ValeurClesPrimaires);
  AdapterRequeteGeneree(requete);
  const TResultatSelect r = ExecuterSelect(requete, DataSet.NomTable(false), false);
  Reference.Open();
  Reference.EmptyTable();
  const size_t nb = r.Champ.size();
  std::vector<TField*> champs(nb, nullptr);
  for (size_t i = 0; i < nb; ++i) champs[i] = Reference.FindField(r.Champ[i]);
  for (const TListeValeurs& ligne : r.ListeValeurs) {
    Reference.Append();
    for (size_t i = 0; i < nb && i < ligne.Valeurs.size(); ++i) {
      TField* f = champs[i];
      if (f == nullptr) continue;
      TDateTime d = 0;
      const TFieldType type = f->DataType();
      // Same rule as in ChargerLignes: ISO first for dates, then the general conversion. Here a
      // conversion error goes up without the field's name.
      if ((type == ftDate || type == ftDateTime || type == ftTime) && LireDateISO(ligne.Valeurs[i], d))
        f->SetAsDateTime(d);
      else
        AttribuerValeurChamp(*f, ligne.Valeurs[i]);
    }
    Reference.Post();
  }
  // Appending leaves the cursor on the last row; the caller gets the table placed on the first.
  Reference.First();
}

Variant TKELMoteurWebService::ObtenirValeurChamp(TKELDataSet&, TMemTable& Reference, int32_t,
                                                 int32_t NoDataSetChamp) {
  const TField* source = Reference.Fields()[NoDataSetChamp];
  // A null field is returned as a null variant, so the caller can tell it from an empty text or a
  // zero.
  if (source->IsNull()) return Variant::Null();
  return source->Value();
}

// ---- Write queue ----------------------------------------------------------------------------------------------

size_t TKELMoteurWebService::NbOrdresEnAttente() const {
  std::lock_guard<std::mutex> v(SCTransaction);
  // Orders the sender has taken but not finished are counted too: with 3 queued and 2 in flight
  // the answer is 5.
  return FFile.size() + FEnVol;
}

size_t TKELMoteurWebService::NbOrdresBloc() const {
  std::lock_guard<std::mutex> v(SCBloc);
  return FBloc.size();
}

int32_t TKELMoteurWebService::AjouterTransaction(const std::string& NomOrdre, const TRequeteBDDParam& Requete,
                                                 bool AutoInc, bool Synchrone) {
  // Three ways out: sent at once, kept in the block, or queued for the sender. The first returns
  // 0; the others return a positive code, counted separately for the block and for the queue. An
  // order that must return a code does not take the first way, even if synchronous.
  if (Synchrone && !AutoInc) {
    // A synchronous write follows the writes queued before it, and those the block holds.
    EnvoyerBlocEnAttente();
    AttendreFileVide();
    LeverErreurAsynchrone();
    std::string resultat;
    ExecuterTransaction(NomOrdre, Requete, -1, resultat, true);
    return 0;
  }
  if (BlocTransactionnelActif()) {
    size_t taille = 0;
    int32_t code = 0;
    {
      std::lock_guard<std::mutex> v(SCBloc);
      if (FBlocEnEchec) {
        // A call of this block failed: what follows is not sent without what came before.
        ++FNbAbandonnes;
        return 0;
      }
      code = ++FDernierCodeBloc;
      FBloc.push_back(TOrdre{code, NomOrdre, Requete, AutoInc});
      taille = FBloc.size();
    }
    KELLog::Ecrire("KELMoteurWebService.AjouterTransaction[BLOC] - ", std::to_string(code));
    // The block goes out by itself each time it reaches TailleBloc, so a long block is several
    // calls to the service.
    if (taille >= TailleBloc) {
      try {
        EnvoyerBloc();
      } catch (...) {
        // Records the failure before passing it on: the orders added later in this block are then
        // counted and dropped.
        AbandonnerBloc();
        throw;
      }
    }
    return code;
  }
  int32_t code = 0;
  {
    // The code is given and the order stored under one lock, so codes rise in the order of
    // sending. The sender is started by the first write; it needs this lock to look at the queue,
    // so it waits until the order is in place.
    std::lock_guard<std::mutex> v(SCTransaction);
    code = ++FDernierCode;
    FFile.push_back(TOrdre{code, NomOrdre, Requete, AutoInc});
    if (!FThreadTransaction.joinable()) {
      FArretDemande = false;
      FThreadTransaction = std::thread([this] { BoucleEnvoi(); });
    }
  }
  KELLog::Ecrire("KELMoteurWebService.AjouterTransaction - ", std::to_string(code));
  FEvenement.notify_all();
  return code;
}

bool TKELMoteurWebService::ExecuterTransaction(const std::string& NomOrdre, const TRequeteBDDParam& Requete,
                                               int32_t Code, std::string& ResultatTexte, bool Synchrone) {
  KELLog::Ecrire(Format("KELMoteurWebService.ExecuterTransaction (demande%s)",
                        Code == -1 ? std::string() : " - " + std::to_string(Code)),
                 Requete.Requete.Requete);
  // The two clients keep the caller's calls and the sender's apart, each with its own failure
  // record, which is read below from the client that made the call.
  IKELClientServiceComptabilite& client = Synchrone ? *FClientSync : *FClientAsync;
  const std::string ordre = UpperCase(NomOrdre);
  try {
    // Marked on the main thread only: the sender's writes leave the panel alone.
    TActiviteServeur activite;
    if (ordre == "INSERT") {
      ResultatTexte = std::to_string(client.ExecuterRequeteInsert(Requete));
    } else if (ordre == "UPDATE") {
      client.ExecuterRequeteUpdate(Requete);
    } else if (ordre == "DELETE") {
      client.ExecuterRequeteDelete(Requete);
    } else {
      throw TKELDALException("Ordre de transaction inconnu ou non autorisé pour ce type de moteur !");
    }
  } catch (const EFinProcessus&) {
    throw;
  } catch (const std::exception& e) {
    // The text is set before the choice between throwing and returning false, so the sender has it
    // in both cases.
    ResultatTexte = client.GetPostErreur() && !client.GetMessagePostErreur().empty() ? client.GetMessagePostErreur()
                                                                                     : MessageException(e);
    KELLog::Ecrire("KELMoteurWebService.ExecuterTransaction (retour serveur)", ResultatTexte);
    if (Synchrone) throw TKELDALException(ResultatTexte);
    return false;
  }
  KELLog::Ecrire(Format("KELMoteurWebService.ExecuterTransaction (retour serveur%s)",
                        Code == -1 ? std::string() : " - " + std::to_string(Code)),
                 ResultatTexte);
  return true;
}

int32_t TKELMoteurWebService::AttendreResultat(int32_t Code, std::string& Message) {
  // Does not wait, in spite of its name: it takes a result already stored, or returns -1. The
  // result is removed when read, so a second call with the same code gives -1.
  std::lock_guard<std::mutex> v(SCResultat);
  auto it = FResultats.find(Code);
  if (it == FResultats.end()) return -1;
  const int32_t r = it->second.first;
  Message = it->second.second;
  FResultats.erase(it);
  return r;
}

void TKELMoteurWebService::BoucleEnvoi() {
  KELLog::Ecrire("[THREAD] Démarrage du thread transaction");
  for (;;) {
    std::vector<TOrdre> liste;
    {
      std::unique_lock<std::mutex> v(SCTransaction);
      if (FFile.empty()) {
        // Wakes AttendreFileVide before going to sleep: an empty queue at this point means the
        // previous batch is finished as well.
        FFileVidee.notify_all();
        FEvenement.wait(v, [&] { return FArretDemande || !FFile.empty(); });
        // A stop is obeyed only when the queue is empty, so the writes already queued are sent
        // before the thread ends.
        if (FFile.empty() && FArretDemande) {
          KELLog::Ecrire("[THREAD] Réveillé mais thread marqué Terminated - sortie de boucle");
          break;
        }
        KELLog::Ecrire("[THREAD] Reveille appelé");
      }
      // The whole queue is taken at once and the lock released before the calls to the service, so
      // other threads can go on queuing meanwhile. FEnVol is set under the same lock that empties
      // the queue; otherwise a waiter could see no orders at all while a batch is about to leave.
      liste.assign(std::make_move_iterator(FFile.begin()), std::make_move_iterator(FFile.end()));
      FFile.clear();
      FEnVol = liste.size();
    }
    for (TOrdre& o : liste) {
      std::string resultat;
      bool reussi = false;
      try {
        // An insert that returns a code goes through FClientSync, whose user is blocked in
        // ExecuterSQL until the result is stored. The other writes use FClientAsync, since the
        // caller may be using the synchronous client at the same time.
        reussi = ExecuterTransaction(o.Ordre, o.Requete, o.Code, resultat, o.AutoInc);
      } catch (const std::exception& e) {
        if (resultat.empty()) resultat = MessageException(e);
        reussi = false;
      }
      // This second guard keeps an error in handling the result from leaving the thread's
      // function, which would end the program, and lets the count of orders in flight still be
      // reduced.
      try {
        if (o.AutoInc) {
          int32_t valeur = 0;
          std::lock_guard<std::mutex> v(SCResultat);
          if (reussi && TryStrToInt(resultat, valeur)) {
            FResultats[o.Code] = {valeur, std::string()};
          } else {
            if (reussi) {
              KELLog::Signaler(Format("[THREAD] Valeur AutoInc invalide pour la transaction Code=%d", o.Code));
              resultat = Format("Valeur auto-incrémentée invalide : %s", resultat);
            }
            // The waiting caller always gets an answer.
            FResultats[o.Code] = {-2, resultat};
          }
        } else if (!reussi) {
          // Each failed write goes to the error report: the next call raises the last one only.
          KELLog::Signaler(Format("[THREAD] Erreur de transaction, Code=%d — %s", o.Code, resultat));
          // The failure is left on the synchronous client, where the calling side looks for
          // errors; nobody is waiting for this write's result.
          FClientSync->SetErreurAsynchrone(resultat);
        }
      } catch (const std::exception& e) {
        KELLog::Signaler(Format("[THREAD] Erreur de transaction, Code=%d — %s", o.Code, MessageException(e)));
      }
      FResultatStocke.notify_all();
      std::lock_guard<std::mutex> v(SCTransaction);
      // Reduced order by order, after the result is stored: when it reaches zero the whole batch
      // has been dealt with, failures included.
      --FEnVol;
    }
    FFileVidee.notify_all();
  }
  KELLog::Ecrire("[THREAD] Sortie de la boucle principale");
  KELLog::Ecrire("[THREAD] Libération du thread transaction");
  FFileVidee.notify_all();
  FResultatStocke.notify_all();
}

// ---- Transaction blocks ------------------------------------------------------------------------------------------

void TKELMoteurWebService::DebutBlocTransactionnel() {
  KELLog::Ecrire("KELMoteurWebService.DebutBlocTransactionnel");
  OuvrirSiNecessaire();
  // Blocks do not nest. The test comes before any change, so a refused call leaves the current
  // block as it was.
  if (BlocTransactionnelActif()) throw TKELDALException("Bloc transactionnel est déjà actif !");
  // Both clients are told, since orders may go through either while the block is open; FermerBloc
  // undoes this for both.
  FClientSync->SetBlocTransactionnelActif(true);
  FClientAsync->SetBlocTransactionnelActif(true);
  FEvenement.notify_all();
  ActiverBlocTransactionnel();
}

void TKELMoteurWebService::EnvoyerBloc() {
  KELLog::Ecrire("KELMoteurWebService.EnvoyerBloc");
  // The writes queued before the block go first.
  AttendreFileVide();
  TBlocTransactionnelParam param;
  param.ParamConnexion = FParametresConnexion;
  {
    std::lock_guard<std::mutex> v(SCBloc);
    // Sends TailleBloc orders at most, so callers that want the block empty have to loop on
    // NbOrdresBloc.
    const size_t n = std::min(TailleBloc, FBloc.size());
    for (size_t i = 0; i < n; ++i) {
      TBlocDeTransaction b;
      b.Ordre = TypeOrdreBloc(FBloc[i].Ordre);
      b.Requete = FBloc[i].Requete.Requete;
      KELLog::Ecrire("KELMoteurWebService.EnvoyerBloc Requête: ", b.Requete.Requete);
      param.ListeBlocDeTransaction.ListeBlocTransac.push_back(std::move(b));
    }
    // The orders leave the block before the call. If it fails they are not sent again, and what
    // remains in FBloc is what was never sent, the number FinBlocTransactionnel reports.
    FBloc.erase(FBloc.begin(), FBloc.begin() + static_cast<std::ptrdiff_t>(n));
  }
  const size_t ordres = param.ListeBlocDeTransaction.ListeBlocTransac.size();
  TActiviteServeur activite;
  FClientSync->BlocTransactionnel(param);
  std::lock_guard<std::mutex> v(SCBloc);
  // Counted only once the service has accepted the call. The total runs on from one block to the
  // next, as FermerBloc does not reset it.
  FOrdresBlocEnvoyes += ordres;
}

size_t TKELMoteurWebService::OrdresBlocEnvoyes() const {
  std::lock_guard<std::mutex> v(SCBloc);
  return FOrdresBlocEnvoyes;
}

bool TKELMoteurWebService::BlocEnEchec() const {
  std::lock_guard<std::mutex> v(SCBloc);
  return FBlocEnEchec;
}

void TKELMoteurWebService::EnvoyerBlocEnAttente() {
  // Outside a block, or with an empty one, this does nothing, so the reading and writing methods
  // can call it without testing first.
  if (!BlocTransactionnelActif() || NbOrdresBloc() == 0) return;
  try {
    while (NbOrdresBloc() > 0) EnvoyerBloc();
  } catch (...) {
    AbandonnerBloc();
    throw;
  }
}

void TKELMoteurWebService::AbandonnerBloc() {
  // Drops what the block still holds and refuses what comes after. If 3 orders remained and 2 more
  // are added later, FinBlocTransactionnel announces 5; those of the failed call itself are not in
  // the count.
  std::lock_guard<std::mutex> v(SCBloc);
  FBlocEnEchec = true;
  FNbAbandonnes += FBloc.size();
  FBloc.clear();
}

// Zero when there is no connection or the base is not MySQL.
size_t TKELMoteurWebService::OrdresParEnvoiBloc() const { return GetConnecte() && FBaseMySQL ? TailleBloc : 0; }

void TKELMoteurWebService::FinBlocTransactionnel() {
  KELLog::Ecrire("KELMoteurWebService.FinBlocTransactionnel");
  if (!BlocTransactionnelActif()) throw TKELDALException("Bloc transactionnel n'est pas activé !");
  size_t abandonnes = 0;
  {
    std::lock_guard<std::mutex> v(SCBloc);
    // The count is taken under the lock and used after it: FermerBloc locks SCBloc itself and
    // would block if it were still held here.
    if (FBlocEnEchec) abandonnes = FNbAbandonnes + FBloc.size();
  }
  // After a failure that left nothing unsent the count is 0 and the block closes normally: the
  // error has already been raised to whoever caused the sending.
  if (abandonnes > 0) {
    FermerBloc();
    throw TKELDALException::CreateFmt(
        "Bloc transactionnel interrompu par une erreur : %d ordre(s) non envoyé(s) au serveur !",
        static_cast<int>(abandonnes));
  }
  try {
    while (NbOrdresBloc() > 0) EnvoyerBloc();
  } catch (const EFinProcessus&) {
    FermerBloc();
    throw;
  } catch (const std::exception& e) {
    // The orders after a failed call are not kept for a later block, which would apply them without what
    // they relied on: they are dropped, and the caller is told how many.
    const size_t restes = NbOrdresBloc();
    FermerBloc();
    // No order was left behind, so the original exception goes on unchanged, with its type.
    if (restes == 0) throw;
    throw TKELDALException::CreateFmt("%s\r\n%d ordre(s) du bloc transactionnel non envoyé(s) au serveur !",
                                      MessageException(e), static_cast<int>(restes));
  }
  FermerBloc();
}

void TKELMoteurWebService::FermerBloc() {
  // A client may not exist when the block is closed, hence the tests. The failure mark is cleared
  // with the orders so that the next block starts afresh.
  if (FClientSync) FClientSync->SetBlocTransactionnelActif(false);
  if (FClientAsync) FClientAsync->SetBlocTransactionnelActif(false);
  DesactiverBlocTransactionnel();
  std::lock_guard<std::mutex> v(SCBloc);
  FBloc.clear();
  FBlocEnEchec = false;
  FNbAbandonnes = 0;
}

// The orders the block holds are dropped; those already sent stay (the service takes each call on its own).
void TKELMoteurWebService::AnnulerBlocTransactionnel() {
  KELLog::Ecrire("KELMoteurWebService.AnnulerBlocTransactionnel");
  // Without an active block this does nothing, whereas FinBlocTransactionnel raises an error; it
  // can thus be called from error handling without a test.
  if (BlocTransactionnelActif()) FermerBloc();
}

}  // namespace kel
